#pragma once
// Errors of the build-time helpers.
#include <stdexcept>
#include <string>

class BuildToolsException : public std::runtime_error {
public:
    explicit BuildToolsException(const std::string& message) : std::runtime_error(message) {}
};

// git could not be started, or ended with a non-zero status (the message holds what it wrote to
// its error stream).
class GitException : public BuildToolsException {
public:
    explicit GitException(const std::string& message) : BuildToolsException(message) {}
};

// The ad-network list could not be read: a missing or unreadable file, XML that is not well formed,
// or a document of another shape.
class SKAdNetworkXmlException : public BuildToolsException {
public:
    explicit SKAdNetworkXmlException(const std::string& message) : BuildToolsException(message) {}
};
