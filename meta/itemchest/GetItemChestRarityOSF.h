#pragma once
// "GetItemChestRarity": draws an item rarity from a chest's weight tables. Which table applies
// depends on the ordinal of the purchase under way (the product's recorded purchases + 1): the
// last key k of the chest's table map that divides it, so that every k-th purchase draws from
// table k. Writes the chest id into the report "chest_definition" when none is there yet.
#include <string>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"
#include "core/utils/OrderedMap.h"
#include "meta/itemchest/types/ItemRarity.h"

class GetItemChestRarityOSF : public AbstractOrvelScriptFunction {
public:
    static constexpr const char* CHEST_DEFINITION = "chest_definition";

    // The id of the chest's configuration record.
    OrvelScriptProperty<std::string> definition;

    // Returns an ItemRarity; Common, with an error logged, without a context, a product id, a chest
    // record or a table that applies.
    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "GetItemChestRarityOSF"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("definition", definition); }

    // The key of the table for purchase number `ordinal` (1 for the first): the last key k >= 1,
    // in map order, that divides it; keys of 0 or less never match. -1 when none does.
    static int GetTableKey(const OrderedMap<int, OrderedMap<ItemRarity, float>>& weightMap, int ordinal);
};
