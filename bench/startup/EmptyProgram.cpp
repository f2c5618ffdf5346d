// The baseline process of the start-up benchmark: linked with the game's libraries (each shared
// library the game loads is loaded here too) and does nothing else.
int main() { return 0; }
