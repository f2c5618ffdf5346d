#pragma once
// Every misuse of the entity-component framework raises one of these classes; all derive from
// EcsException, whose text is the message, a line break and the hint (just the message when the
// hint is empty).
#include <stdexcept>
#include <string>

namespace ecs {

class EcsException : public std::runtime_error {
public:
    EcsException(std::string message, std::string hint);

    const std::string& message() const { return message_; }
    const std::string& hint() const { return hint_; }

private:
    std::string message_;
    std::string hint_;
};

// Add, replace, remove or destroy on an entity that is not enabled (it has been destroyed).
// `operation` is "add", "replace", "remove" or "destroy"; `componentName` is empty for destroy.
class EntityIsNotEnabledException : public EcsException {
public:
    EntityIsNotEnabledException(std::string operation, std::string componentName, std::string entityText);
    const std::string& operation() const { return operation_; }
    const std::string& componentName() const { return componentName_; }
    const std::string& entityText() const { return entityText_; }

private:
    std::string operation_;
    std::string componentName_;
    std::string entityText_;
};

// Adding a component at an index the entity already holds.
class EntityAlreadyHasComponentException : public EcsException {
public:
    EntityAlreadyHasComponentException(int index, std::string componentName, std::string entityText);
    int index() const { return index_; }
    const std::string& componentName() const { return componentName_; }
    const std::string& entityText() const { return entityText_; }

private:
    int index_;
    std::string componentName_;
    std::string entityText_;
};

// Reading or removing a component the entity does not hold. `operation` is "get" or "remove".
class EntityDoesNotHaveComponentException : public EcsException {
public:
    EntityDoesNotHaveComponentException(std::string operation, int index, std::string componentName,
                                        std::string entityText);
    const std::string& operation() const { return operation_; }
    int index() const { return index_; }
    const std::string& componentName() const { return componentName_; }
    const std::string& entityText() const { return entityText_; }

private:
    std::string operation_;
    int index_;
    std::string componentName_;
    std::string entityText_;
};

// A component index outside 0 .. totalComponents-1.
class ComponentIndexOutOfRangeException : public EcsException {
public:
    ComponentIndexOutOfRangeException(int index, int totalComponents, std::string contextName);
    int index() const { return index_; }

private:
    int index_;
};

// A null component passed where an instance is required (add, a pool push).
class NullComponentException : public EcsException {
public:
    NullComponentException(std::string operation, int index, std::string componentName, std::string entityText);
};

// An instance whose class is not the class registered for its index (or a typed access with the
// wrong class).
class ComponentTypeMismatchException : public EcsException {
public:
    ComponentTypeMismatchException(int index, std::string componentName, std::string expectedType,
                                   std::string actualType);
};

// More than one entity in a group asked for its single entity. `groupText` is "Group(...)",
// `entitiesText` the entities, one per line.
class GroupSingleEntityException : public EcsException {
public:
    GroupSingleEntityException(std::string groupText, int count, std::string entitiesText);
    const std::string& groupText() const { return groupText_; }
    int count() const { return count_; }

private:
    std::string groupText_;
    int count_;
};

// A group's component loop asked for a component that is not in its matcher's all-of list, so
// that a member need not hold it.
class GroupComponentException : public EcsException {
public:
    GroupComponentException(std::string groupText, int index, std::string componentName);
};

// A context's set operation for a unique component finds a holder. The generated code builds
// both texts; what() is "message\nhint".
class UniqueComponentException : public EcsException {
public:
    UniqueComponentException(std::string message, std::string hint);
};

// The owner-tracking reference counter: a second retain by the same owner.
class EntityIsAlreadyRetainedByOwnerException : public EcsException {
public:
    EntityIsAlreadyRetainedByOwnerException(std::string entityText, const void* owner);
    const std::string& entityText() const { return entityText_; }

private:
    std::string entityText_;
};

// The owner-tracking reference counter: a release by an object that does not retain the entity.
class EntityIsNotRetainedByOwnerException : public EcsException {
public:
    EntityIsNotRetainedByOwnerException(std::string entityText, const void* owner);
    const std::string& entityText() const { return entityText_; }

private:
    std::string entityText_;
};

// Building from matchers, or a step from matchers, with a matcher that does not stand for exactly
// one component. Text: "matcher.indices.Length must be 1 but was <length>".
class MatcherException : public EcsException {
public:
    explicit MatcherException(int length);
    int length() const { return length_; }

private:
    int length_;
};

// A matcher's component-name list is set once; a second, different list is refused.
class MatcherComponentNamesException : public EcsException {
public:
    explicit MatcherComponentNamesException(std::string matcherText);
};

// An entity index refuses a change, e.g. a second entity for a key of a primary index:
// message "Entity for key '<key>' already exists!", hint "Only one entity for a primary key is allowed.".
class EntityIndexException : public EcsException {
public:
    EntityIndexException(std::string message, std::string hint);
};

// Linking a scene object that is already linked to an entity.
class EntityLinkException : public EcsException {
public:
    EntityLinkException(std::string message, std::string hint);
};

// Registering an entity index under a name the context already has.
class ContextEntityIndexDoesAlreadyExistException : public EcsException {
public:
    ContextEntityIndexDoesAlreadyExistException(std::string contextName, std::string indexName);
    const std::string& indexName() const { return indexName_; }

private:
    std::string indexName_;
};

// Fetching an entity index by a name the context does not have (or as the wrong class).
class ContextEntityIndexDoesNotExistException : public EcsException {
public:
    ContextEntityIndexDoesNotExistException(std::string contextName, std::string indexName);
    const std::string& indexName() const { return indexName_; }

private:
    std::string indexName_;
};

// A context constructed with inconsistent arguments (name or type list of the wrong length, a
// missing factory or descriptor).
class ContextInfoException : public EcsException {
public:
    ContextInfoException(std::string contextName, std::string problem);
};

}  // namespace ecs
