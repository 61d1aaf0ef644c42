#include <iostream>

#include "synth/SynthTool.h"

// jetpurr_synth <definition.json> <output.ogg or .wav>: renders one sound definition; the build
// runs it once per file under assets/sound/.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: jetpurr_synth <definition.json> <output.ogg or .wav>\n";
        return 2;
    }
    return jp::synth::runSynth(argv[1], argv[2], std::cerr);
}
