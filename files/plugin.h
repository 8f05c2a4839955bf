#pragma once

#include <string>

namespace vantor::files {

// The address of `symbol` in the plugin module `name` (its target's name, such as
// "vantor_report_pages"), which lies in the plugin folder at the same place relative to the
// program in the build tree and once installed. Loaded once and never unloaded: the window
// toolkit that a plugin may bring does not come apart cleanly. Throws FileError when the
// module or the symbol cannot be had.
void* PluginSymbol(const std::string& name, const char* symbol);

// The same, as the function type that the plugin's header declares for it.
template <typename Function>
Function* PluginFunction(const std::string& name, const char* symbol) {
  return reinterpret_cast<Function*>(PluginSymbol(name, symbol));
}

}  // namespace vantor::files
