/*
 * Turns an XML file into a list of identifiers in three stages: check the path and parse it with
 * libxml2, find the array element, then copy the text out of each dictionary. The node pointers
 * that the helpers take and return belong to the parsed document and live as long as it does,
 * while the strings handed back are copies. GetAdNetworkIds is a thin layer over Read.
 */
#include "devtools/buildtools/SKAdNetworkXmlParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "devtools/buildtools/BuildToolsErrors.h"

namespace {

// libxml2 objects must be freed by its own functions; these deleters let unique_ptr do so on every
// way out of Read, exceptions included.
struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

bool Named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The element's own text and CDATA, without following entity references.
std::string TextOf(const xmlNode* element) {
    // Text split by an XML comment is joined again; text inside nested elements is left out
    // because only direct children are visited.
    std::string text;
    for (const xmlNode* child = element->children; child; child = child->next)
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            text += reinterpret_cast<const char*>(child->content);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

const xmlNode* FirstChild(const xmlNode* parent, const char* name) {
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (Named(child, name)) return child;
    return nullptr;
}

}  // namespace

SKAdNetworkXmlParser::ArrayCollection SKAdNetworkXmlParser::Read(const std::string& xmlFilePath) {
    // The error_code overload turns a failed lookup into false, so it ends in the same exception
    // as a folder or a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(xmlFilePath, ec))
        throw SKAdNetworkXmlException(fmt::format("the ad-network list \"{}\" is not a file", xmlFilePath));

    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) throw SKAdNetworkXmlException("the XML parser could not be made");
    // No DTD loading, no entity substitution, no network; errors are collected, not printed.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadFile(context.get(), xmlFilePath.c_str(), nullptr, options));
    if (!document || !context->wellFormed) {
        // The error belongs to the context, so its text is copied before the throw frees the
        // context.
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string message = error && error->message ? error->message : "not well formed";
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw SKAdNetworkXmlException(fmt::format("\"{}\" does not read as XML: {}", xmlFilePath, message));
    }

    const xmlNode* root = xmlDocGetRootElement(document.get());
    const xmlNode* array = nullptr;
    if (root && Named(root, "array")) array = root;
    if (root && Named(root, "plist")) array = FirstChild(root, "array");
    if (!array)
        throw SKAdNetworkXmlException(fmt::format("\"{}\" holds no <array> of ad networks (its root is <{}>)",
                                                  xmlFilePath, root ? reinterpret_cast<const char*>(root->name) : ""));

    ArrayCollection collection;
    for (const xmlNode* dict = array->children; dict; dict = dict->next) {
        if (!Named(dict, "dict")) continue;
        // An empty first string still adds an element with an empty Key, and duplicates are kept.
        if (const xmlNode* key = FirstChild(dict, "string")) collection.DictElements.push_back({TextOf(key)});
    }
    return collection;
}

std::vector<std::string> SKAdNetworkXmlParser::GetAdNetworkIds(const std::string& xmlFilePath) {
    std::vector<std::string> ids;
    // The loop binds to a data member of the temporary, which keeps the whole collection alive
    // until the loop ends.
    for (const DictElement& element : Read(xmlFilePath).DictElements) ids.push_back(element.Key);
    return ids;
}
