#include <cstdio>

// Without windows the program only writes reports; say how to ask for one.
int main(int argc, char** argv) {
    (void)argv;
    std::fprintf(argc > 1 ? stderr : stdout,
                 "Crumblewick: lists files with their MD5, SHA1 and CRC32.\n"
                 "The command-line report is not available in this build yet.\n");
    return 2;
}
