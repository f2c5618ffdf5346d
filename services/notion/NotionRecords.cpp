#include "services/notion/NotionRecords.h"

#include <fmt/format.h>

using notion::Read;

void from_json(const nlohmann::ordered_json& j, IDObject& r) {
    Read(j, "id", r.id);
    Read(j, "created_time", r.created_time);
    Read(j, "last_edited_time", r.last_edited_time);
}
void from_json(const nlohmann::ordered_json& j, Text::TextContent& r) {
    Read(j, "content", r.content);
    Read(j, "link", r.link);
}
void from_json(const nlohmann::ordered_json& j, Text::Annotations& r) {
    Read(j, "bold", r.bold);
    Read(j, "italic", r.italic);
    Read(j, "strikethrough", r.strikethrough);
    Read(j, "underline", r.underline);
    Read(j, "code", r.code);
    Read(j, "color", r.color);
}
void from_json(const nlohmann::ordered_json& j, Text& r) {
    Read(j, "type", r.type);
    Read(j, "text", r.text);
    Read(j, "annotations", r.annotations);
    Read(j, "plain_text", r.plain_text);
    Read(j, "href", r.href);
}
void from_json(const nlohmann::ordered_json& j, Date& r) {
    Read(j, "start", r.start);
    Read(j, "end", r.end);
}
void from_json(const nlohmann::ordered_json& j, OptionEntry& r) {
    Read(j, "id", r.id);
    Read(j, "name", r.name);
    Read(j, "color", r.color);
}
void from_json(const nlohmann::ordered_json& j, Options& r) { Read(j, "options", r.options); }
void from_json(const nlohmann::ordered_json& j, Person& r) { Read(j, "email", r.email); }
void from_json(const nlohmann::ordered_json& j, UserObject& r) {
    Read(j, "name", r.name);
    Read(j, "avatar_url", r.avatar_url);
    Read(j, "person", r.person);
}
void from_json(const nlohmann::ordered_json& j, Property& r) {
    Read(j, "type", r.type);
    Read(j, "id", r.id);
}
void from_json(const nlohmann::ordered_json& j, TitleProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "title", r.title);
}
void from_json(const nlohmann::ordered_json& j, TextProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "rich_text", r.rich_text);
}
void from_json(const nlohmann::ordered_json& j, TextPropertyDefinition& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "text", r.text);
}
void from_json(const nlohmann::ordered_json& j, SelectProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "select", r.select);
}
void from_json(const nlohmann::ordered_json& j, MultiSelectProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "multi_select", r.multi_select);
}
void from_json(const nlohmann::ordered_json& j, SelectPropertyDefinition& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "select", r.select);
}
void from_json(const nlohmann::ordered_json& j, MultiSelectPropertyDefinition& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "multi_select", r.multi_select);
}
void from_json(const nlohmann::ordered_json& j, FormulaStringProperty::FormulaString& r) {
    Read(j, "type", r.type);
    Read(j, "string", r.string);
}
void from_json(const nlohmann::ordered_json& j, FormulaStringProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "formula", r.formula);
}
void from_json(const nlohmann::ordered_json& j, NumberProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "number", r.number);
}
void from_json(const nlohmann::ordered_json& j, CheckboxProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "checkbox", r.checkbox);
}
void from_json(const nlohmann::ordered_json& j, DateProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "date", r.date);
}
void from_json(const nlohmann::ordered_json& j, PeopleProperty& r) {
    from_json(j, static_cast<Property&>(r));
    Read(j, "people", r.people);
}
void from_json(const nlohmann::ordered_json& j, DatabaseUsers& r) { Read(j, "results", r.results); }

std::string NumberProperty::ToString() const { return fmt::format("{}", number); }
