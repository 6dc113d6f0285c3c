#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

// Writes just enough of a PNG for its size to be read: the signature and the IHDR chunk, and
// the folders it lies in.
inline void writePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
    bytes.resize(33, 0);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
