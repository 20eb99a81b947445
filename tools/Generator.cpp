// Content generator: writes the game's pictures and sounds into the game folder.
int main() { return 0; }
