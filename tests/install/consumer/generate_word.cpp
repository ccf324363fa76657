// generate_word MORPHOLOGY SUFFIXES WORD: writes the forms of WORD, as morvane does.
#include <cstdio>

#include <morvane/generator/generator.h>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  FILE* morphology = std::fopen(argv[1], "rb");
  FILE* suffixes = std::fopen(argv[2], "rb");
  if (morphology == nullptr || suffixes == nullptr) return 2;
  try {
    morvane::Generator generator(morphology, suffixes);
    return generator.generate(argv[3], stdout) ? 0 : 1;
  } catch (const char* message) {
    std::fprintf(stderr, "%s\n", message);
    return 2;
  }
}
