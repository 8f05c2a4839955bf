#pragma once

#include <vector>

#include "scan/page_reader.h"

namespace vantor::scan {

// The page straightened and upright as PNG, every doubtful bubble circled in red and labelled
// with its question ("E12"), for the tutor to settle.
std::vector<unsigned char> ReviewPicture(const PageRead& page);

}  // namespace vantor::scan
