// The ad-network list read from its XML: the element mapping, a document with external entities
// and a DTD read without resolving them, and documents that are not such a list.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/buildtools/BuildToolsErrors.h"
#include "devtools/buildtools/SKAdNetworkXmlParser.h"
#include "platform/engine/testing/TempFolder.h"

namespace {

// Each test writes its documents into its own temporary folder and reads them back through the
// parser by path.
class SKAdNetworkXmlParserTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        // The temporary stream closes here, so the text is written out before the path is
        // returned; a name used twice is overwritten.
        std::ofstream(path) << text;
        return path;
    }
    engine::testing::TempFolder folder;
};

TEST_F(SKAdNetworkXmlParserTest, EachDictionarysFirstStringIsAnIdInDocumentOrder) {
    // A fragment without a root, wrapped below once in a bare array and once in a plist, so both
    // shapes must give the same ids. Of its four dictionaries one has no string, which leaves
    // three ids.
    const std::string list = R"(
    <dict><key>SKAdNetworkIdentifier</key><string>cstr6suwn9.skadnetwork</string></dict>
    <dict>
      <key>SKAdNetworkIdentifier</key>
      <string>
        4fzdc2evr5.skadnetwork
      </string>
      <string>second string, not an id</string>
    </dict>
    <note>skipped</note>
    <dict><key>no id here</key></dict>
    <dict><string><![CDATA[v9wttpbfk9.skadnetwork]]></string></dict>)";
    const std::vector<std::string> expected = {"cstr6suwn9.skadnetwork", "4fzdc2evr5.skadnetwork",
                                               "v9wttpbfk9.skadnetwork"};
    const std::string plist =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><array>)" +
        list + "</array></plist>";
    EXPECT_EQ(SKAdNetworkXmlParser::GetAdNetworkIds(Write("array.xml", "<array>" + list + "</array>")), expected);
    EXPECT_EQ(SKAdNetworkXmlParser::GetAdNetworkIds(Write("plist.xml", plist)), expected);
    // An array without dictionaries is a valid, empty list, not an error.
    EXPECT_TRUE(SKAdNetworkXmlParser::GetAdNetworkIds(Write("empty.xml", "<array/>")).empty());
}

TEST_F(SKAdNetworkXmlParserTest, ExternalEntitiesAndDtdsAreNotResolved) {
    // The marker text sits in real files that the documents refer to; finding it in an id would
    // mean that such a file was read.
    const std::string secret = Write("secret.txt", "TOP-SECRET");
    const std::string dtd = Write("ids.dtd", "<!ENTITY leak \"TOP-SECRET\">");
    const std::string general = R"(<?xml version="1.0"?>
<!DOCTYPE array [<!ENTITY xxe SYSTEM "file://)" +
                                secret + R"(">]>
<array><dict><string>&xxe;</string></dict><dict><string>a&amp;b&#46;skadnetwork</string></dict></array>)";
    // The entity is declared in the document itself, so the XML is well formed; its unexpanded
    // reference adds no text and leaves an empty id. The predefined amp and character reference 46
    // (a full stop) do become text.
    EXPECT_EQ(SKAdNetworkXmlParser::GetAdNetworkIds(Write("general.xml", general)),
              (std::vector<std::string>{"", "a&b.skadnetwork"}));

    // An external DTD or parameter entity would declare the entity; unread, it stays undeclared.
    for (const std::string& doctype : {"<!DOCTYPE array SYSTEM \"file://" + dtd + "\">",
                                       "<!DOCTYPE array [<!ENTITY % ext SYSTEM \"file://" + dtd + "\"> %ext;]>"}) {
        SCOPED_TRACE(doctype);
        const std::string path = Write("external.xml", doctype + "<array><dict><string>&leak;</string></dict></array>");
        try {
            for (const std::string& id : SKAdNetworkXmlParser::GetAdNetworkIds(path))
                EXPECT_EQ(id.find("TOP-SECRET"), std::string::npos);
        } catch (const SKAdNetworkXmlException&) {
            // refusing the undeclared entity is as good
        }
    }
}

TEST_F(SKAdNetworkXmlParserTest, OtherDocumentsAreRefused) {
    // The rows stop at successive checks in Read: the path, the parse, then twice the search for
    // the array, once under a wrong root and once in a plist that has none.
    const struct {
        const char* name;
        const char* text;  // none: no such file
        const char* message;
    } refused[] = {
        {"missing.xml", nullptr, "is not a file"},
        {"broken.xml", "<array><dict></array>", "does not read as XML"},
        {"dict.xml", "<dict><string>x</string></dict>", "its root is <dict>"},
        {"plist.xml", "<plist><dict/></plist>", "holds no <array>"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // For missing.xml only the path is made, not the file.
        const std::string path = c.text ? Write(c.name, c.text) : folder.file(c.name);
        try {
            // Getting past this call means nothing was thrown; an exception of another type
            // escapes the catch and GoogleTest reports it as a failure.
            SKAdNetworkXmlParser::GetAdNetworkIds(path);
            ADD_FAILURE() << "read";
        } catch (const SKAdNetworkXmlException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
