#pragma once
// std::bit_cast for standard libraries that lack it (libc++ before 14, as
// in emscripten), from the compiler's own builtin. The browser build
// includes it ahead of every test source, which then read as they do on
// the desktop.

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
