/*
 * Compares every output with the input and with each output before it, so a clash names the later
 * output first and the earlier file second.
 */
#include "cli/named_file.h"

#include <vector>

#include "cli/program.h"
#include "files/file_place.h"

namespace vantor::cli {

void RefuseSameFiles(const NamedFile& input, std::span<const NamedFile> outputs) {
  std::vector<const NamedFile*> files{&input};
  std::vector<files::FilePlace> places{files::FilePlace(input.path)};
  for (const NamedFile& output : outputs) {
    const files::FilePlace place(output.path);
    for (std::size_t i = 0; i < places.size(); ++i) {
      // files and places grow together, so index i names the file whose place matched.
      if (place.SameAs(places[i])) {
        throw UsageError(output.said + " and " + files[i]->said + " are the same file");
      }
    }
    files.push_back(&output);
    places.push_back(place);
  }
}

}  // namespace vantor::cli
