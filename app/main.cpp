// Zanvel's entry point. The engine and the scenes are registered here as they are built.
int main() { return 0; }
