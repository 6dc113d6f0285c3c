#pragma once

#include <ostream>

#include "texts/language.h"

// Writes the 61 kinds, one per line: id, class, price, group, name and description (in the
// language) separated by tabs, with each newline of the description written as \n.
void writeCatalogue(std::ostream& out, Language language);
