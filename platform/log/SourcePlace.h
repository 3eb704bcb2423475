#pragma once

namespace engine {

// Where in the source a call was written, as a default argument takes it:
//     void f(SourcePlace where = SourcePlace::current());
// (std::source_location does this too, but the browser build's standard
// library has none; the compilers' builtins are in both.)
struct SourcePlace {
    const char* file = "";
    unsigned line = 0;

    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line_number() const { return line; }
};

}  // namespace engine
