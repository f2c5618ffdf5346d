#pragma once
// Reads the list of ad-network identifiers that the iOS build adds to the application's property
// list, from an XML file holding that list as a property-list array of dictionaries:
//
//   <array>                                        (the document's root, or the one <array> child
//     <dict>                                        of a <plist> root)
//       <key>SKAdNetworkIdentifier</key>
//       <string>cstr6suwn9.skadnetwork</string>    (the dictionary's Key: its first <string>)
//     </dict>
//     ...
//   </array>
//
// Every <dict> child of the array is one DictElement, in document order; its Key is the text of
// its first <string> child with the blanks around it trimmed. A dictionary without a <string> gives
// no id; other elements are skipped. The document is read without loading any DTD or external
// entity and without network access; entity references other than the predefined ones and
// character references are left unexpanded. A missing file, XML that is not well formed or a root
// of another shape throws SKAdNetworkXmlException. Nothing in the game calls it.
#include <string>
#include <vector>

class SKAdNetworkXmlParser {
public:
    struct DictElement {
        std::string Key;
    };
    struct ArrayCollection {
        std::vector<DictElement> DictElements;
    };

    static std::vector<std::string> GetAdNetworkIds(const std::string& xmlFilePath);
    // The document read into its collection.
    static ArrayCollection Read(const std::string& xmlFilePath);
};
