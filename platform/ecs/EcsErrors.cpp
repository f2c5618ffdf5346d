/*
 * Turns the raw facts of a failure (indices, names, entity or group texts) into the message and
 * hint of an exception. Each derived constructor formats its texts first and hands them to
 * EcsException, which joins them for what() and keeps the two parts for message() and hint().
 * Several classes then also store some of the raw values, so that a handler can read them without
 * parsing the text. The arguments come by value and are moved into members, which is sound because
 * a base class is initialised before the members of the derived class.
 */
#include "platform/ecs/EcsErrors.h"

#include <fmt/format.h>

namespace ecs {

namespace {
// An empty hint adds no line break, so what() then equals the message and has no blank last line.
std::string Join(const std::string& message, const std::string& hint) {
    return hint.empty() ? message : message + "\n" + hint;
}
std::string Quoted(const std::string& name) { return "'" + name + "'"; }
}  // namespace

// The order matters here: std::runtime_error is the base, so Join reads both strings before the
// member initialisers move them away. what() returns the joined text, which the base holds
// separately from message_ and hint_.
EcsException::EcsException(std::string message, std::string hint)
    : std::runtime_error(Join(message, hint)), message_(std::move(message)), hint_(std::move(hint)) {}

namespace {
// Picks the wording from the operation. With an empty component the text names just the entity, so
// "destroy" gives "Cannot destroy E!", while "add" with Health gives "Cannot add component
// 'Health' to E!".
std::string NotEnabledMessage(const std::string& op, const std::string& component, const std::string& entity) {
    if (component.empty()) return fmt::format("Cannot {} {}!", op, entity);
    // Any operation other than "add" and "remove" falls through to "on", which suits "replace".
    // The words are compared exactly, so a new or respelled operation also gets "on".
    const char* preposition = op == "add" ? "to" : op == "remove" ? "from" : "on";
    return fmt::format("Cannot {} component {} {} {}!", op, Quoted(component), preposition, entity);
}
}  // namespace

// NotEnabledMessage takes its arguments by const reference and runs in the base initialiser, so
// the three strings are still whole when the moves below take them.
EntityIsNotEnabledException::EntityIsNotEnabledException(std::string operation, std::string componentName,
                                                         std::string entityText)
    : EcsException(NotEnabledMessage(operation, componentName, entityText),
                   "The entity is not enabled: it has been destroyed."),
      operation_(std::move(operation)),
      componentName_(std::move(componentName)),
      entityText_(std::move(entityText)) {}

EntityAlreadyHasComponentException::EntityAlreadyHasComponentException(int index, std::string componentName,
                                                                       std::string entityText)
    : EcsException(fmt::format("Cannot add component {} (index {}) to {}!", Quoted(componentName), index, entityText),
                   "You should check if an entity already has the component before adding it or use "
                   "entity.ReplaceComponent()."),
      index_(index),
      componentName_(std::move(componentName)),
      entityText_(std::move(entityText)) {}

// The operation selects the wording twice, in the message and in the hint, and whatever is not
// "remove" is worded as a read. For "get", index 3 and Health the message is "Cannot get component
// 'Health' (index 3) of E!" and the hint ends in "before getting it."; a third operation would
// need its own case in both places.
EntityDoesNotHaveComponentException::EntityDoesNotHaveComponentException(std::string operation, int index,
                                                                         std::string componentName,
                                                                         std::string entityText)
    : EcsException(fmt::format("Cannot {} component {} (index {}) {} {}!", operation, Quoted(componentName), index,
                               operation == "remove" ? "from" : "of", entityText),
                   fmt::format("You should check if an entity has the component before {} it.",
                               operation == "remove" ? "removing" : "getting")),
      operation_(std::move(operation)),
      index_(index),
      componentName_(std::move(componentName)),
      entityText_(std::move(entityText)) {}

// The hint shows the last valid index, not the count: with 5 components it reads "Component
// indices run from 0 to 4."
ComponentIndexOutOfRangeException::ComponentIndexOutOfRangeException(int index, int totalComponents,
                                                                     std::string contextName)
    : EcsException(fmt::format("Component index {} is out of range for context {}!", index, contextName),
                   fmt::format("Component indices run from 0 to {}.", totalComponents - 1)),
      index_(index) {}

NullComponentException::NullComponentException(std::string operation, int index, std::string componentName,
                                               std::string entityText)
    : EcsException(fmt::format("Cannot {} a null component {} (index {}) on {}!", operation, Quoted(componentName),
                               index, entityText),
                   "Pass a component instance, e.g. from entity.CreateComponent(index).") {}

// The expected class comes before the actual one. Both are plain strings, so swapped arguments
// would compile and turn the message round.
ComponentTypeMismatchException::ComponentTypeMismatchException(int index, std::string componentName,
                                                               std::string expectedType, std::string actualType)
    : EcsException(fmt::format("Component {} (index {}) must be of class {}, not {}!", Quoted(componentName), index,
                               expectedType, actualType),
                   "Each component index holds instances of its own class only.") {}

// There is no space or line break between "entities:" and the list, so entitiesText has to begin
// with its own line break if the first entity is to stand on a new line.
GroupSingleEntityException::GroupSingleEntityException(std::string groupText, int count, std::string entitiesText)
    : EcsException(fmt::format("Cannot get the single entity from {}!\nGroup contains {} entities:{}", groupText, count,
                               entitiesText),
                   "A group of a unique component must hold at most one entity."),
      groupText_(std::move(groupText)),
      count_(count) {}

// The component is named as well as it can be: with a name, index 7 appears as "Health (7)"; with
// an empty name the index takes its place and the bracketed part is dropped, leaving "7".
GroupComponentException::GroupComponentException(std::string groupText, int index, std::string componentName)
    : EcsException(fmt::format("{} cannot give component {}{} to its loop!", groupText,
                               componentName.empty() ? std::to_string(index) : componentName,
                               componentName.empty() ? "" : fmt::format(" ({})", index)),
                   "A group's loop gives only the components of its matcher's all-of list.") {}

UniqueComponentException::UniqueComponentException(std::string message, std::string hint)
    : EcsException(std::move(message), std::move(hint)) {}

// The owner is formatted as a pointer value and is neither dereferenced nor stored, so the
// exception does not depend on the owner's lifetime or type.
EntityIsAlreadyRetainedByOwnerException::EntityIsAlreadyRetainedByOwnerException(std::string entityText,
                                                                                 const void* owner)
    : EcsException(fmt::format("{} is already retained by the owner {}!", entityText, owner),
                   "An owner retains an entity once and releases it once."),
      entityText_(std::move(entityText)) {}

EntityIsNotRetainedByOwnerException::EntityIsNotRetainedByOwnerException(std::string entityText, const void* owner)
    : EcsException(fmt::format("{} cannot be released by {}: it is not retained by that owner!", entityText, owner),
                   "An entity must be released by the owner that retained it."),
      entityText_(std::move(entityText)) {}

// The empty hint makes what() exactly this one line. The length is kept as a number for length().
MatcherException::MatcherException(int length)
    : EcsException(fmt::format("matcher.indices.Length must be 1 but was {}", length), ""), length_(length) {}

MatcherComponentNamesException::MatcherComponentNamesException(std::string matcherText)
    : EcsException(fmt::format("The component names of matcher {} are already set!", matcherText),
                   "A matcher's component names are set once.") {}

EntityLinkException::EntityLinkException(std::string message, std::string hint)
    : EcsException(std::move(message), std::move(hint)) {}

EntityIndexException::EntityIndexException(std::string message, std::string hint)
    : EcsException(std::move(message), std::move(hint)) {}

// The context name comes first in the parameters but second in the text. It survives just inside
// the message, while the index name is also stored for indexName().
ContextEntityIndexDoesAlreadyExistException::ContextEntityIndexDoesAlreadyExistException(std::string contextName,
                                                                                         std::string indexName)
    : EcsException(fmt::format("Cannot add EntityIndex '{}' to context '{}'!", indexName, contextName),
                   "An EntityIndex with this name has already been added."),
      indexName_(std::move(indexName)) {}

// One exception covers both an unknown name and a known name asked for as the wrong class, which
// is why the hint mentions the class; a handler cannot tell the two apart from it.
ContextEntityIndexDoesNotExistException::ContextEntityIndexDoesNotExistException(std::string contextName,
                                                                                 std::string indexName)
    : EcsException(fmt::format("Cannot get EntityIndex '{}' from context '{}'!", indexName, contextName),
                   "No EntityIndex with this name (and class) has been added."),
      indexName_(std::move(indexName)) {}

// The problem is set between a colon and an exclamation mark, so it should be a phrase without its
// own end punctuation.
ContextInfoException::ContextInfoException(std::string contextName, std::string problem)
    : EcsException(fmt::format("Invalid setup of {}: {}!", contextName, problem), "") {}

}  // namespace ecs
