#pragma once
// Plain records of the note-database API's answers, read by field name. Absent or null members
// keep their defaults; a member of the wrong type throws nlohmann::ordered_json::exception.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace notion {

template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& into) {
    if (!j.is_object()) return;
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}

}  // namespace notion

struct IDObject {
    std::string id;
    std::string created_time;
    std::string last_edited_time;
};

struct Text {
    struct TextContent {
        std::string content;
        std::string link;
        // The content, or the link when the content is empty.
        std::string ToString() const { return content.empty() ? link : content; }
    };
    struct Annotations {
        bool bold = false;
        bool italic = false;
        bool strikethrough = false;
        bool underline = false;
        bool code = false;
        std::string color;
    };
    std::string type;
    TextContent text;
    Annotations annotations;
    std::string plain_text;
    std::string href;
};

struct Date {
    std::string start;
    std::string end;
};

struct OptionEntry {
    std::string id;
    std::string name;
    std::string color;
};

struct Options {
    std::vector<OptionEntry> options;
};

struct Person {
    std::string email;
};

struct UserObject {
    std::string name;
    std::string avatar_url;
    Person person;
};

struct Property {
    std::string type;
    std::string id;
};

struct TitleProperty : Property {
    std::vector<Text> title;
    std::optional<std::string> Value() const {
        if (title.empty()) return std::nullopt;
        return title.front().text.ToString();
    }
};

struct TextProperty : Property {
    std::vector<Text> rich_text;
    std::optional<std::string> Value() const {
        if (rich_text.empty()) return std::nullopt;
        return rich_text.front().plain_text;
    }
};

struct TextPropertyDefinition : Property {
    std::vector<Text> text;
    std::optional<std::string> Value() const {
        if (text.empty()) return std::nullopt;
        return text.front().plain_text;
    }
};

struct SelectProperty : Property {
    OptionEntry select;
    const OptionEntry& Value() const { return select; }
};

struct MultiSelectProperty : Property {
    std::vector<OptionEntry> multi_select;
    const std::vector<OptionEntry>& Value() const { return multi_select; }
};

struct SelectPropertyDefinition : Property {
    Options select;
};

struct MultiSelectPropertyDefinition : Property {
    Options multi_select;
};

struct FormulaStringProperty : Property {
    struct FormulaString {
        std::string type;
        std::string string;
    };
    FormulaString formula;
    const std::string& Value() const { return formula.string; }
};

struct NumberProperty : Property {
    float number = 0;
    float Value() const { return number; }
    std::string ToString() const;
};

struct CheckboxProperty : Property {
    bool checkbox = false;
    bool Value() const { return checkbox; }
    std::string ToString() const { return checkbox ? "True" : "False"; }
};

struct DateProperty : Property {
    Date date;
};

struct PeopleProperty : Property {
    std::vector<UserObject> people;
    const std::vector<UserObject>& Value() const { return people; }
};

template <class T>
struct Database : IDObject {
    std::vector<Text> title;
    T properties{};
};

template <class T>
struct Page : IDObject {
    T properties{};
};

template <class T>
struct DatabaseQueryResponse {
    std::vector<Page<T>> results;
};

struct DatabaseUsers {
    std::vector<UserObject> results;
};

void from_json(const nlohmann::ordered_json& j, IDObject& r);
void from_json(const nlohmann::ordered_json& j, Text::TextContent& r);
void from_json(const nlohmann::ordered_json& j, Text::Annotations& r);
void from_json(const nlohmann::ordered_json& j, Text& r);
void from_json(const nlohmann::ordered_json& j, Date& r);
void from_json(const nlohmann::ordered_json& j, OptionEntry& r);
void from_json(const nlohmann::ordered_json& j, Options& r);
void from_json(const nlohmann::ordered_json& j, Person& r);
void from_json(const nlohmann::ordered_json& j, UserObject& r);
void from_json(const nlohmann::ordered_json& j, Property& r);
void from_json(const nlohmann::ordered_json& j, TitleProperty& r);
void from_json(const nlohmann::ordered_json& j, TextProperty& r);
void from_json(const nlohmann::ordered_json& j, TextPropertyDefinition& r);
void from_json(const nlohmann::ordered_json& j, SelectProperty& r);
void from_json(const nlohmann::ordered_json& j, MultiSelectProperty& r);
void from_json(const nlohmann::ordered_json& j, SelectPropertyDefinition& r);
void from_json(const nlohmann::ordered_json& j, MultiSelectPropertyDefinition& r);
void from_json(const nlohmann::ordered_json& j, FormulaStringProperty::FormulaString& r);
void from_json(const nlohmann::ordered_json& j, FormulaStringProperty& r);
void from_json(const nlohmann::ordered_json& j, NumberProperty& r);
void from_json(const nlohmann::ordered_json& j, CheckboxProperty& r);
void from_json(const nlohmann::ordered_json& j, DateProperty& r);
void from_json(const nlohmann::ordered_json& j, PeopleProperty& r);
void from_json(const nlohmann::ordered_json& j, DatabaseUsers& r);

template <class T>
void from_json(const nlohmann::ordered_json& j, Database<T>& r) {
    from_json(j, static_cast<IDObject&>(r));
    notion::Read(j, "title", r.title);
    notion::Read(j, "properties", r.properties);
}

template <class T>
void from_json(const nlohmann::ordered_json& j, Page<T>& r) {
    from_json(j, static_cast<IDObject&>(r));
    notion::Read(j, "properties", r.properties);
}

template <class T>
void from_json(const nlohmann::ordered_json& j, DatabaseQueryResponse<T>& r) {
    notion::Read(j, "results", r.results);
}
