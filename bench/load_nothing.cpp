// Starts and ends: what a process costs with no library to load.
int main() {
    return 0;
}
