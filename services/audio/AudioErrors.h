#pragma once
// Misuse of the audio service, which reaches the caller as these exceptions.
#include <stdexcept>

// The base of the audio service's exceptions.
class AudioException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A clip key registered a second time.
class DuplicateAudioKeyException : public AudioException {
public:
    using AudioException::AudioException;
};

// A clip index outside the group it names.
class AudioClipIndexException : public AudioException {
public:
    using AudioException::AudioException;
};
