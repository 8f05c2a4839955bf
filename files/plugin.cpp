/*
 * Finds "lib<name>.so" in VANTOR_PLUGIN_FOLDER relative to the running program's own path, which
 * it reads from /proc/self/exe. It loads the module with every symbol bound at once, never to be
 * unloaded, and returns one symbol's address.
 */
#include "files/plugin.h"

#include <dlfcn.h>

#include <filesystem>

#include "files/file_error.h"

namespace vantor::files {

void* PluginSymbol(const std::string& name, const char* symbol) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) throw FileError("/proc/self/exe", "cannot find the program's own folder", failed.message());
  const std::string module =
      (program.parent_path() / VANTOR_PLUGIN_FOLDER / ("lib" + name + ".so")).string();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  void* address = handle == nullptr ? nullptr : dlsym(handle, symbol);
  if (address == nullptr) {
    // dlerror can give null when no failure was recorded, so a fallback reason is used instead.
    const char* why = dlerror();
    throw FileError(module, "cannot load the module", why ? why : "no such function");
  }
  return address;
}

}  // namespace vantor::files
