// Exits at once with status zero, doing no work of its own.
int main() {}
