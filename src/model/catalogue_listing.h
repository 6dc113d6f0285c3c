#pragma once

#include <ostream>

// Writes the 61 kinds, one per line: id, class, price, group, name and description separated by
// tabs, with each newline of the description written as \n.
void writeCatalogue(std::ostream& out);
