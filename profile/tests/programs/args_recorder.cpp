// Started by the execute-command tests: appends one line to the host file named
// by PROFILE_ARGS_FILE, with every entry of its argument vector (argument zero
// included) in brackets.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* file = std::getenv("PROFILE_ARGS_FILE");
    if (file == nullptr) return 1;
    std::FILE* out = std::fopen(file, "a");
    if (out == nullptr) return 1;
    for (int i = 0; i < argc; ++i) std::fprintf(out, "[%s]", argv[i]);
    std::fputc('\n', out);
    std::fclose(out);
    return 0;
}
