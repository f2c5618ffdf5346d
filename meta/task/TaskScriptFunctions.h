#pragma once
// The script functions that make tasks, and the goal functions that grow a chain's goal with its
// link number. A task function writes its goal into the run's report ("amount", or "level" for a
// level to reach) and, unless the run is a dry run, makes the task entity and returns it. A goal
// function returns its goal as a double and writes it under "baseValue". With no run context
// every function returns nothing.
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScriptProperty.h"

// Gives the script names below to the task functions, the goal functions and the chest-amount
// function: "EarnCurrencyTask", "SpendCurrencyTask", "LevelUpTask", "OpenGameTask", "LoginTask",
// "ReachLevelTask", "TaskChainAdd", "TaskChainMul", "GetTaskChestAmount". Start-up does not call
// it, since the game runs no task systems.
void RegisterTaskScriptFunctions();

class EarnCurrencyTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<std::string> currency;
    OrvelScriptProperty<double> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "EarnCurrencyTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("currency", currency).Property("amount", amount);
    }
};

class SpendCurrencyTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<std::string> currency;
    OrvelScriptProperty<double> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "SpendCurrencyTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("currency", currency).Property("amount", amount);
    }
};

class LevelUpTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "LevelUpTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("amount", amount); }
};

class OpenGameTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "OpenGameTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("amount", amount); }
};

// Today counts at once: the task starts at 1 with today as its last login.
class LoginTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> amount;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "LoginTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("amount", amount); }
};

class ReachLevelTaskOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> level;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "ReachLevelTaskOSF"; }
    void DeclareFields(ScriptFields& fields) override { fields.Property("level", level); }
};

// baseValue + increase × "chain_index" (baseValue without that argument).
class TaskChainAddOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> baseValue;
    OrvelScriptProperty<double> increase;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "TaskChainAddOSF"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("baseValue", baseValue).Property("increase", increase);
    }
};

// baseValue × increase ^ "chain_index" (baseValue without that argument).
class TaskChainMulOSF : public AbstractOrvelScriptFunction {
public:
    OrvelScriptProperty<double> baseValue;
    OrvelScriptProperty<double> increase;

    ScriptValue Execute(FunctionData* functionData) override;
    std::string_view ClassName() const override { return "TaskChainMulOSF"; }
    void DeclareFields(ScriptFields& fields) override {
        fields.Property("baseValue", baseValue).Property("increase", increase);
    }
};
