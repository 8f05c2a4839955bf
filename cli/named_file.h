#pragma once

#include <span>
#include <string>

namespace vantor::cli {

// A file of a run as its command line names it: `said` is how a message calls it, such as
// "-o scores.csv" or "the input class.csv".
struct NamedFile {
  std::string said;
  std::string path;
};

// Refuses, with a UsageError naming both, an output that is the input file or another output,
// however the paths reach it, so that a slip of the keyboard cannot destroy the class's
// answers. Standard input and output and devices are never in the way.
void RefuseSameFiles(const NamedFile& input, std::span<const NamedFile> outputs);

}  // namespace vantor::cli
