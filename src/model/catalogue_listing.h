#pragma once

#include <ostream>

// Writes the 61 kinds, one per line: id, class, price, group, name and description separated by
// tabs, with each newline of the description written as \n. With asJson, a JSON array of objects
// with the keys id, class, name, detail, price, group, picturebook, swim and capture.
void writeCatalogue(std::ostream& out, bool asJson);
