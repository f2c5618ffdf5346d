#pragma once
// Marks a serialised field as read-only for the editing tools; it does nothing at run time.
struct ReadOnlyAttribute {};
