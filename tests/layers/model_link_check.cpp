// Links every object of the console model and nothing else: a model source that calls into a
// host, the toolkit or a game leaves a symbol undefined here and the build fails.
int main() { return 0; }
