// Carries the program's version block, made by the build, in the section ".zelk_version" of
// the program file, where the version calls look for it (VersionResource.h). The section is
// allocated, so it is part of the loaded program and survives stripping.

asm(".pushsection .zelk_version, \"a\", @progbits\n"
    ".balign 4\n"
    ".incbin \"" ZELK_VERSION_BLOCK_FILE "\"\n"
    ".popsection\n");
