/*
 * Defines the id helper outside the template, keeping Guid.h out of the header.
 */
#include "core/grid/ObjectGrid.h"

#include "core/utils/Guid.h"

std::string grid_detail::NewListenerId() { return Guid::NewV4(); }
