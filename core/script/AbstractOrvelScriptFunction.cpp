/*
 * Turns a call body into filled parameters: the text is parsed, each field the class declares
 * reads its member, and OnParsed runs last.
 */
#include "core/script/AbstractOrvelScriptFunction.h"

#include "core/script/ScriptErrors.h"
#include "platform/json/Json.h"

void AbstractOrvelScriptFunction::Populate(std::string_view parameters) {
    auto parsed = json::Parse(parameters);
    if (!parsed) throw ScriptParseException(parsed.error());
    PopulateFromJson(*parsed);
}

void AbstractOrvelScriptFunction::PopulateFromJson(const nlohmann::ordered_json& parameters) {
    if (!parameters.is_object()) throw ScriptParseException("the parameters must be a JSON object");
    ScriptFields fields;
    DeclareFields(fields);
    // The loop follows the declared fields, so a throw midway leaves earlier fields already filled
    // and OnParsed uncalled.
    for (const ScriptField& field : fields.Entries()) {
        const json::Value* member = json::Find(parameters, field.name);
        if (member == nullptr) continue;
        try {
            field.read(*member);
        } catch (const json::ReadException& error) {
            throw ScriptParseException("member \"" + field.name + "\": " + error.what());
        }
    }
    OnParsed();
}
