// truv-art DIR: draws the game's picture files into DIR.
#include <exception>
#include <filesystem>
#include <iostream>

#include "art/artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: truv-art DIR\n";
    return 2;
  }
  try {
    truv::WriteArtwork(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "truv-art: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
