// Video for Windows' library: only its version resource matters here.
extern "C" unsigned VideoForWindowsVersion() { return 0; }
