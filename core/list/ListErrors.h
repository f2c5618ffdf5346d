#pragma once
// Errors raised by the list controller.
#include <stdexcept>

class ListException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row asked for from no template.
class ListTemplateException : public ListException {
public:
    using ListException::ListException;
};
