// Linked from every object of the engine, the data and the game rules and from nothing else
// (src/CMakeLists.txt): a call from any of them into SDL, its mixer, its font library, libjpeg,
// a decoder or an SDL back-end class leaves an undefined reference, and the build stops.
int main() {
  return 0;
}
