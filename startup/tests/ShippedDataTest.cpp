// The configuration data the game ships (resources/Data), read by the real loader. It loads with
// no log line but the expected ones; every member reads back as its component writes it, so none
// is misspelt, doubled, left out or ignored; script calls pass only the parameters their function
// classes declare; and the records hold together where no loader looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigDataLoader.h"
#include "core/config/ConfigManager.h"
#include "core/config/tests/ConfigTestFixture.h"
#include "core/constants/Constants.h"
#include "core/script/OrvelScript.h"
#include "core/script/ScriptErrors.h"
#include "core/services/HostService.h"
#include "ecs/ComponentDescriptor.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"
#include "meta/task/TaskScriptFunctions.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "startup/StartupScriptFunctions.h"

namespace {

using Strings = std::vector<std::string>;
using L = ConfigComponentsLookup;

// Every script function the indexed data names is registered at start-up (the item chests'
// contents name no rarity draw, whose function is not), so nothing may be logged. The task data is
// not in the index: the game runs no task systems and gives the task functions no script names, so
// start-up does not read it (the task data's own test below reads it with those functions).
const Strings EXPECTED_LOG = {
};

// The components at most one record may hold: the game reads them from the config context.
const std::vector<int> UNIQUE = {L::DailyRewardConfig, L::EnemyConfig, L::EnergyConfig, L::HeroConfig,
                                 L::PlayerLevelConfig, L::RateConfig,  L::ShopConfig,   L::SkillsConfig,
                                 L::StageConfig,       L::WaveConfig};

// Records the game reads by id, with the components it reads from them.
std::vector<std::pair<std::string, std::vector<int>>> RequiredRecords() {
    std::vector<std::pair<std::string, std::vector<int>>> records;
    for (const char* id :
         {Constants::Currency::XP, Constants::Currency::ENERGY, Constants::Currency::GOLD, Constants::Currency::DIAMOND,
          Constants::Currency::STAR, Constants::Currency::NORMAL_KEY, Constants::Currency::GOLDEN_KEY}) {
        records.push_back({id, {L::CurrencyConfig, L::Info}});
    }
    records.push_back({Constants::Currency::ENERGY, {L::CurrencyRechargeConfig}});
    records.push_back({"player_level_data", {L::PlayerLevelConfig}});
    records.push_back({"stage_data", {L::StageConfig}});
    records.push_back({"wave_data", {L::WaveConfig}});
    records.push_back({"chest_1", {L::ChestConfig}});  // the developer key's chest
    return records;
}

// Components that are read together with others of the same record.
const std::vector<std::pair<int, std::vector<int>>> COMPANIONS = {
    {L::CurrencyRechargeConfig, {L::CurrencyConfig}},
    {L::ExtraRechargeLimitConfig, {L::CurrencyRechargeConfig}},
    {L::InfiniteCurrencyConfig, {L::CurrencyConfig}},
    {L::EnemyTypeConfig, {L::Prefab}},
    {L::ShopCategory, {L::Info, L::Prefab}},
    {L::CurrencyShopProductConfig, {L::ShopProductConfig}},
    {L::FreeShopProductConfig, {L::CurrencyShopProductConfig}},
    {L::TimedShopProductConfig, {L::ShopProductConfig}},
};

std::string Name(int index) { return L::componentNames.at(static_cast<std::size_t>(index)); }

std::string Names(const std::vector<int>& indices) {
    std::string text;
    for (int index : indices) text += (text.empty() ? "" : " and ") + Name(index);
    return text;
}

int IndexOf(const std::string& name) {
    for (std::size_t i = 0; i < L::componentNames.size(); ++i) {
        if (L::componentNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

ConfigEntity* Record(const std::string& id) {
    return ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
}

// --- The files as written ------------------------------------------------------------------------

struct DataFile {
    std::string name;
    json::Value document;
};

// The index and its files, parsed as they are written; a member given twice in one object (the
// loader's parser keeps the later value without a word) is a problem.
std::vector<DataFile> ReadFiles(Strings& problems) {
    std::vector<DataFile> files;
    const auto index = engine::Resources::LoadText("Data/Index");
    if (!index) return files;
    const auto names = json::Parse(*index);
    if (!names || !names->is_array()) return files;
    for (const json::Value& name : *names) {
        if (!name.is_string()) continue;
        const std::string file = name.get<std::string>();
        const auto text = engine::Resources::LoadText("Data/" + file);
        if (!text) continue;
        std::vector<std::set<std::string>> keys;
        const auto noTwice = [&](int, json::Value::parse_event_t event, json::Value& parsed) {
            using Event = json::Value::parse_event_t;
            if (event == Event::object_start) keys.emplace_back();
            if (event == Event::object_end && !keys.empty()) keys.pop_back();
            if (event == Event::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) {
                problems.push_back(file + ": member \"" + parsed.get<std::string>() + "\" is given twice");
            }
            return true;
        };
        json::Value document = json::Value::parse(*text, noTwice, false);
        if (!document.is_discarded()) files.push_back({file, std::move(document)});
    }
    return files;
}

// --- Members against the components' own JSON forms --------------------------------------------

bool SameNumber(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

// Where the data and what its component writes back differ: a member that is no field (misspelt,
// in another case, or filled after reading), a field the data leaves out, or another value.
void CompareForms(const json::Value& data, const json::Value& written, const std::string& at, Strings& problems) {
    if (data.is_object() && written.is_object()) {
        for (const auto& [member, value] : data.items()) {
            if (written.contains(member)) {
                CompareForms(value, written[member], at + "." + member, problems);
                continue;
            }
            // The loader reads a member into the field of its name in another case, if any.
            const json::Value* near = json::Find(written, member);
            std::string fields;
            std::string hint;
            for (const auto& [field, item] : written.items()) {
                fields += (fields.empty() ? "" : ", ") + field;
                if (&item == near) hint = field;
            }
            problems.push_back(at + ": \"" + member + "\" is no field it reads" +
                               (hint.empty() ? " (fields: " + fields + ")" : " (write \"" + hint + "\")"));
        }
        for (const auto& [field, unused] : written.items()) {
            if (!data.contains(field)) problems.push_back(at + ": \"" + field + "\" is missing and keeps its default");
        }
    } else if (data.is_array() && written.is_array() && data.size() == written.size()) {
        for (std::size_t i = 0; i < data.size(); ++i) {
            CompareForms(data[i], written[i], at + "[" + std::to_string(i) + "]", problems);
        }
    } else if (data.is_number() && written.is_number()) {
        if (!SameNumber(data.get<double>(), written.get<double>())) {
            problems.push_back(at + ": " + json::Dump(data) + " reads as " + json::Dump(written));
        }
    } else if (data != written) {
        problems.push_back(at + ": " + json::Dump(data) + " reads as " + json::Dump(written));
    }
}

void CheckForms(const std::vector<DataFile>& files, Strings& problems) {
    for (const DataFile& file : files) {
        if (!file.document.is_object()) continue;
        for (const auto& [id, record] : file.document.items()) {
            ConfigEntity* entity = Record(id);
            if (entity == nullptr || !record.is_object()) continue;  // the loader has said why
            for (const auto& [name, data] : record.items()) {
                const std::string at = file.name + ": " + id + "." + name;
                const int index = IndexOf(name);
                if (index < 0) {
                    problems.push_back(at + ": no config component \"" + name + "\" (the loader skips it)");
                } else if (data.is_null()) {
                    problems.push_back(at + ": null yields no component");
                } else if (entity->HasComponent(index)) {
                    const auto& type = *L::componentTypes.at(static_cast<std::size_t>(index));
                    CompareForms(data, type.WriteJson(*entity->GetComponent(index)), at, problems);
                }
            }
        }
    }
}

// --- Script calls ------------------------------------------------------------------------------

bool IsCurrency(const std::string& id) {
    const ConfigEntity* record = Record(id);
    return record != nullptr && record->hasCurrencyConfig();
}

// One call and its nested ones, as the parser reads them: the members of the body must be
// parameters the function class declares (the parser ignores the others), and a currency
// function's constant currency must have a currency record. Calls that do not parse are the
// loader's to log.
void CheckCall(const ScriptCall& call, const std::string& at, Strings& problems) {
    std::string body;
    std::size_t pos = 0;
    int nested = 0;
    while (const auto inner = OrvelScript::FindCall(call.body, pos)) {
        CheckCall(*inner, at, problems);
        body.append(call.body.substr(pos, inner->begin - pos));
        body += "\"Func#" + std::to_string(nested++) + "\"";
        pos = inner->end;
    }
    body.append(call.body.substr(pos));
    if (!OrvelScript::HasFunction(call.name)) return;
    OrvelScriptFunctionPtr function;
    try {
        function = OrvelScript::CreateFunction(call.name, body);
    } catch (const ScriptParseException&) {
        return;
    }
    const auto members = json::Parse("{" + body + "}");
    if (!function || !members) return;

    const std::string where = at + ": #" + std::string(call.name);
    ScriptFields fields;
    function->DeclareFields(fields);
    for (const auto& [member, unused] : members->items()) {
        std::string declared;
        bool found = false;
        for (const ScriptField& field : fields.Entries()) {
            declared += (declared.empty() ? "" : ", ") + field.name;
            found = found || field.name == member;
        }
        if (!found) problems.push_back(where + " has no parameter \"" + member + "\" (parameters: " + declared + ")");
    }
    const OrvelScriptProperty<std::string>* currency = nullptr;
    if (const auto* add = dynamic_cast<const AddCurrencyOrvelScriptFunction*>(function.get()))
        currency = &add->currency;
    if (const auto* add = dynamic_cast<const AddInfiniteCurrencyInfiniteOrvelScriptFunction*>(function.get())) {
        currency = &add->currency;
    }
    if (currency != nullptr && !currency->isFunction && !IsCurrency(currency->value)) {
        problems.push_back(where + ": currency \"" + currency->value + "\" has no record with CurrencyConfig");
    }
}

// Every call in every text of the data.
void CheckTexts(const json::Value& value, const std::string& at, Strings& problems) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::size_t pos = 0;
        while (const auto call = OrvelScript::FindCall(text, pos)) {
            CheckCall(*call, at, problems);
            pos = call->end;
        }
    } else if (value.is_object()) {
        for (const auto& [member, item] : value.items()) CheckTexts(item, at + "." + member, problems);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckTexts(value[i], at + "[" + std::to_string(i) + "]", problems);
    }
}

// --- Rules across records ----------------------------------------------------------------------

bool Holds(const std::string& id, const std::vector<int>& indices) {
    const ConfigEntity* record = Record(id);
    if (record == nullptr) return false;
    for (int index : indices) {
        if (!record->HasComponent(index)) return false;
    }
    return true;
}

// A reference by id to a record that must hold `indices`.
void Need(const std::string& at, const std::string& what, const std::string& id, const std::vector<int>& indices,
          Strings& problems) {
    if (!Holds(id, indices))
        problems.push_back(at + ": " + what + " \"" + id + "\" has no record with " + Names(indices));
}

void CheckReferences(ConfigContext& config, Strings& problems) {
    for (int index : UNIQUE) {
        const auto holders = config.GetEntities(ConfigMatcher::AllOf({index}));
        if (holders.size() != 1) {
            problems.push_back(std::to_string(holders.size()) + " records hold the unique " + Name(index) +
                               " (exactly one is read)");
        }
    }
    for (const auto& [id, indices] : RequiredRecords()) {
        if (!Holds(id, indices)) problems.push_back("the game reads the record \"" + id + "\" with " + Names(indices));
    }

    for (ConfigEntity* entity : config.GetEntities()) {
        const std::string id = entity->uniqueId().id;
        for (const auto& [index, companions] : COMPANIONS) {
            if (entity->HasComponent(index) && !Holds(id, companions)) {
                problems.push_back(id + "." + Name(index) + ": is read with " + Names(companions) + " of its record");
            }
        }
        if (entity->hasWaveConfig() && entity->waveConfig().waves) {
            const auto& waves = *entity->waveConfig().waves;
            for (std::size_t i = 0; i < waves.size(); ++i) {
                for (const std::string& type : waves[i].enemyTypes) {
                    Need(id + ".WaveConfig.waves[" + std::to_string(i) + "]", "enemy type", type,
                         {L::EnemyTypeConfig, L::Prefab}, problems);
                }
            }
        }
        if (entity->hasStageConfig() && entity->stageConfig().stages) {
            const auto& stages = *entity->stageConfig().stages;
            for (std::size_t i = 0; i < stages.size(); ++i) {
                if (stages[i].rewardChestId.empty()) continue;
                Need(id + ".StageConfig.stages[" + std::to_string(i) + "]", "reward chest", stages[i].rewardChestId,
                     {L::ChestConfig}, problems);
            }
        }
        if (entity->hasCurrencyConfig() && !entity->currencyConfig().shopCategory.empty()) {
            Need(id + ".CurrencyConfig", "shop category", entity->currencyConfig().shopCategory, {L::ShopCategory},
                 problems);
        }
        if (entity->hasShopCategory() && entity->shopCategory().bundles) {
            for (const std::string& product : *entity->shopCategory().bundles) {
                Need(id + ".ShopCategory.bundles", "product", product, {L::ShopProductConfig}, problems);
            }
        }
        if (entity->hasTasksConfig() && entity->tasksConfig().tasks) {
            for (const std::string& task : *entity->tasksConfig().tasks) {
                Need(id + ".TasksConfig.tasks", "task", task, {L::TaskConfig}, problems);
            }
        }
        if (entity->hasEnergyConfig() && !entity->energyConfig().refillCostCurrency.empty()) {
            Need(id + ".EnergyConfig", "currency", entity->energyConfig().refillCostCurrency, {L::CurrencyConfig},
                 problems);
        }
        if (entity->hasShopCostConfig()) {
            Need(id + ".ShopCostConfig", "currency", entity->shopCostConfig().currencyId, {L::CurrencyConfig},
                 problems);
        }
        if (entity->hasCurrencyShopProductConfig() && entity->currencyShopProductConfig().costMap) {
            for (const auto& [units, options] : *entity->currencyShopProductConfig().costMap) {
                for (const auto& option : options) {
                    Need(id + ".CurrencyShopProductConfig.cost", "currency", option.currencyId, {L::CurrencyConfig},
                         problems);
                }
            }
        }
    }
}

// --- The load --------------------------------------------------------------------------------

class ShippedDataTest : public ConfigFixture {
protected:
    // Loads Data/ from the current resources; false when the load did not complete.
    bool Load() {
        RegisterStartupScriptFunctions();
        auto host = std::make_shared<HostService>();
        host->OnInit();
        ConfigDataLoader loader(*host);
        bool completed = false;
        loader.Load({}, [&] { completed = true; });
        return completed;
    }

    // The lines logged at warning level and above, without their frame numbers.
    Strings Logged() {
        static const std::regex frame(R"(^\[-?\d+\] )");
        Strings lines;
        for (const auto& line : harness.log().Lines()) {
            if (line.level != engine::LogLevel::Info) lines.push_back(std::regex_replace(line.text, frame, ""));
        }
        return lines;
    }

    // Every problem the checks find in the loaded data (the logged lines apart).
    Strings Problems() {
        Strings problems;
        const std::vector<DataFile> files = ReadFiles(problems);
        CheckForms(files, problems);
        for (const DataFile& file : files) {
            if (!file.document.is_object()) continue;
            for (const auto& [id, record] : file.document.items()) CheckTexts(record, file.name + ": " + id, problems);
        }
        CheckReferences(config(), problems);
        return problems;
    }
};

TEST_F(ShippedDataTest, LoadsWithOnlyTheExpectedLinesAndHoldsTogether) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(Logged(), EXPECTED_LOG);
    EXPECT_EQ(Problems(), Strings{});

    ConfigContext& c = config();
    EXPECT_EQ(c.playerLevelConfigEntity(), ConfigManager::GetConfig("player_level_data"));
    EXPECT_EQ(c.stageConfigEntity(), ConfigManager::GetConfig("stage_data"));
    EXPECT_EQ(c.waveConfigEntity(), ConfigManager::GetConfig("wave_data"));
    EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig()).size(), 7u);
}

// A copy of the shipped data with one fault: the checks name it.
TEST_F(ShippedDataTest, EachFaultOfACopyIsNamed) {
    std::map<std::string, std::string> shipped;
    shipped["Index"] = engine::Resources::LoadText("Data/Index").value();
    const json::Value index = json::Parse(shipped["Index"]).value();
    for (const json::Value& name : index) {
        shipped[name.get<std::string>()] = engine::Resources::LoadText("Data/" + name.get<std::string>()).value();
    }
    using Files = std::map<std::string, json::Value>;
    using Change = std::function<void(Files&)>;
    const auto chestContent = [](std::string text) {
        return Change([text](Files& f) { f["Chests"]["chest_1"]["ChestConfig"]["content"] = text; });
    };
    const struct {
        const char* what;
        Change change;
        const char* problem;
    } cases[] = {
        {"unknown component",
         [](Files& f) { f["Hero"]["hero_config"]["HeroConfg"] = f["Hero"]["hero_config"]["HeroConfig"]; },
         "Hero: hero_config.HeroConfg: no config component \"HeroConfg\""},
        {"field in another case",
         [](Files& f) {
             auto& hero = f["Hero"]["hero_config"]["HeroConfig"];
             hero["AttackTime"] = hero["attackTime"];
             hero.erase("attackTime");
         },
         "hero_config.HeroConfig: \"AttackTime\" is no field it reads (write \"attackTime\")"},
        {"field filled after reading",
         [](Files& f) { f["Chests"]["chest_1"]["ChestConfig"]["contentFunctions"] = json::Value::array(); },
         "chest_1.ChestConfig: \"contentFunctions\" is no field it reads"},
        {"field left out", [](Files& f) { f["Waves"]["wave_data"]["WaveConfig"]["waves"][0].erase("waveTitle"); },
         "wave_data.WaveConfig.waves[0]: \"waveTitle\" is missing"},
        {"value of the wrong type", [](Files& f) { f["Shop"]["shop"]["ShopConfig"]["unlockLevel"] = 2.5; },
         "The component ShopConfig of the record shop could not be read"},
        {"component given in two files",
         [](Files& f) { f["Skills"]["hero_config"]["HeroConfig"] = f["Hero"]["hero_config"]["HeroConfig"]; },
         "HeroConfig component is already added to hero_config data!"},
        {"misspelt function", chestContent(R"(#AddCurency("currency":"gold","amount":5))"),
         "Script function not found: AddCurency"},
        {"misspelt parameter", chestContent(R"(#AddCurrency("currency":"gold","amout":5))"),
         "#AddCurrency has no parameter \"amout\" (parameters: currency, amount)"},
        {"unknown currency in a nested call",
         chestContent(R"(#AddCurrency("currency":"gold","amount":#AddCurrency("currency":"gems","amount":1)))"),
         "#AddCurrency: currency \"gems\" has no record with CurrencyConfig"},
        {"unknown currency in a price",
         [](Files& f) { f["Shop"]["gold_pack_small"]["CurrencyShopProductConfig"]["cost"] = {"1:5+gems"}; },
         "gold_pack_small.CurrencyShopProductConfig.cost: currency \"gems\" has no record"},
        {"unknown enemy type",
         [](Files& f) { f["Waves"]["wave_data"]["WaveConfig"]["waves"][0]["enemyTypes"] = {"Slime"}; },
         "wave_data.WaveConfig.waves[0]: enemy type \"Slime\" has no record with EnemyTypeConfig and Prefab"},
        {"unknown reward chest",
         [](Files& f) { f["Stages"]["stage_data"]["StageConfig"]["stages"][0]["rewardChestId"] = "chest_9"; },
         "stage_data.StageConfig.stages[0]: reward chest \"chest_9\" has no record with ChestConfig"},
        {"unknown product of a category",
         [](Files& f) { f["Shop"]["category_gold"]["ShopCategory"]["bundles"] = {"gold_pack_huge"}; },
         "category_gold.ShopCategory.bundles: product \"gold_pack_huge\" has no record"},
        {"a unique component twice",
         [](Files& f) { f["Hero"]["hero_config"]["EnemyConfig"] = f["Enemies"]["enemy_config"]["EnemyConfig"]; },
         "2 records hold the unique EnemyConfig"},
        {"a record the game reads is gone", [](Files& f) { f["Chests"].erase("chest_1"); },
         "the game reads the record \"chest_1\" with ChestConfig"},
        {"a component without its companion", [](Files& f) { f["Shop"]["gold_pack_small"].erase("ShopProductConfig"); },
         "gold_pack_small.CurrencyShopProductConfig: is read with ShopProductConfig of its record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files files;
        for (const auto& [name, text] : shipped) files[name] = json::Parse(text).value();
        c.change(files);
        for (const auto& [name, document] : files)
            harness.WriteResource("Data/" + name + ".json", json::Dump(document));
        Contexts::sharedInstance(std::make_unique<Contexts>());
        harness.log().Clear();

        Load();
        Strings found = Problems();
        for (const std::string& line : Logged()) {
            if (std::find(EXPECTED_LOG.begin(), EXPECTED_LOG.end(), line) == EXPECTED_LOG.end()) found.push_back(line);
        }
        bool named = false;
        for (const std::string& line : found) named = named || line.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << "no line with \"" << c.problem << "\" among:\n" << ::testing::PrintToString(found);
    }

    // A member given twice in one object: the parser keeps the later value without a word.
    harness.WriteResource("Data/Hero.json", std::regex_replace(shipped["Hero"], std::regex(R"("hit": 12.0,)"),
                                                               R"("hit": 12.0, "hit": 14.0,)"));
    Strings problems;
    ReadFiles(problems);
    EXPECT_EQ(problems, Strings{"Hero: member \"hit\" is given twice"});
}

// The task data, which start-up leaves out, holds together when it is read after the other files
// with the task functions registered: no line but the expected ones, every task call passing only
// its parameters, every task of a set a task record; and a set naming an unknown task is named.
TEST_F(ShippedDataTest, TheTaskDataHoldsTogetherWhenReadWithTheTaskFunctions) {
    json::Value index = json::Parse(engine::Resources::LoadText("Data/Index").value()).value();
    ASSERT_EQ(std::find(index.begin(), index.end(), json::Value("Tasks")), index.end());
    std::map<std::string, json::Value> files;
    for (const json::Value& name : index)
        files[name.get<std::string>()] =
            json::Parse(engine::Resources::LoadText("Data/" + name.get<std::string>()).value()).value();
    files["Tasks"] = json::Parse(engine::Resources::LoadText("Data/Tasks").value()).value();
    index.push_back("Tasks");
    files["Index"] = index;

    const auto loadCopy = [&] {
        for (const auto& [name, document] : files)
            harness.WriteResource("Data/" + name + ".json", json::Dump(document));
        Contexts::sharedInstance(std::make_unique<Contexts>());
        harness.log().Clear();
        RegisterTaskScriptFunctions();
        return Load();
    };
    ASSERT_TRUE(loadCopy());
    EXPECT_EQ(Logged(), EXPECTED_LOG);
    EXPECT_EQ(Problems(), Strings{});
    ASSERT_NE(Record("daily_tasks"), nullptr);
    EXPECT_TRUE(Record("daily_tasks")->hasTasksConfig());

    files["Tasks"]["daily_tasks"]["TasksConfig"]["tasks"] = {"task_fly"};
    loadCopy();
    EXPECT_EQ(Problems(), Strings{"daily_tasks.TasksConfig.tasks: task \"task_fly\" has no record with TaskConfig"});
}

}  // namespace
