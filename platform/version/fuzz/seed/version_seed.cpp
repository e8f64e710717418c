// An ELF library of ours that carries a version resource: a fuzz seed.
extern "C" int VersionSeed() { return 4; }
