// SDL's video start-up opens D-Bus, and libdbus keeps a small global
// allocation for the life of the process that only dbus_shutdown() frees;
// SDL leaves that call to the application, and the game never links
// libdbus itself. Without this, every window test fails under the leak
// checker for memory that is not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
