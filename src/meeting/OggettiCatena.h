#pragma once

struct ServiziProgramma;
struct Percorsi;
struct AssembleaPreparata;
struct FileInCorso;
struct SegnaliCatena;

// The program's objects a meeting's chain works with besides the meeting object: the services
// and the data folder's paths, the prepared meeting it starts from, the files of the meeting in
// course, and the signals it leaves for the main window. The program's wiring hands them over;
// the chain keeps no state of its own. Passed by value: it only refers to them.
struct OggettiCatena {
    ServiziProgramma& servizi;
    const Percorsi& percorsi;
    AssembleaPreparata& preparata;
    FileInCorso& inCorso;
    SegnaliCatena& segnali;
};
