/*
 * Implements the record writer and reader, and for each record type a Scrivi and a Leggi that
 * visit the fields in one fixed order, which is the file layout itself. Writers append to the byte
 * array they were given. Readers move a cursor over a borrowed range and zero-fill whatever lies
 * past its end. So a short record, such as an old 129-byte meeting-data record, reads its missing
 * tail as zeros.
 */
#include "Record.h"

#include "Testo1252.h"

#include <QtEndian>
#include <cstring>

void ScrittoreRecord::Testo(const QString& testo, int larghezza) {
    // The text is cut to larghezza characters before encoding, then padded with spaces: "Rossi" at
    // width 8 becomes "Rossi" plus three blanks.
    QByteArray b = ACp1252(testo.left(larghezza));
    if (b.size() < larghezza) b.append(larghezza - b.size(), ' ');
    b_.append(b);
}

void ScrittoreRecord::Intero(int16_t valore) {
    char d[2];
    // Little-endian whatever the host, so the bytes do not depend on the machine's byte order.
    qToLittleEndian(valore, d);
    b_.append(d, 2);
}

void ScrittoreRecord::Doppio(double valore) {
    char d[8];
    qToLittleEndian(valore, d);
    b_.append(d, 8);
}

void ScrittoreRecord::Byte(uint8_t valore) {
    b_.append(static_cast<char>(valore));
}

void LettoreRecord::Prendi(char* dove, int quanti) {
    // Zeroing first means a read that runs partly or wholly past the end yields NULs for the
    // missing bytes.
    std::memset(dove, 0, static_cast<size_t>(quanti));
    const qsizetype disponibili = n_ - pos_;
    if (disponibili > 0)
        std::memcpy(dove, p_ + pos_, static_cast<size_t>(std::min<qsizetype>(quanti, disponibili)));
    // The cursor advances by the full count even past the end. Then disponibili turns negative and
    // every later read gives only zeros, never bytes from elsewhere.
    pos_ += quanti;
}

QString LettoreRecord::Testo(int larghezza) {
    QByteArray b(larghezza, '\0');
    Prendi(b.data(), larghezza);
    // All larghezza bytes are decoded, padding and NULs included.
    return DaCp1252(b);
}

int16_t LettoreRecord::Intero() {
    char d[2];
    Prendi(d, 2);
    return qFromLittleEndian<int16_t>(d);
}

double LettoreRecord::Doppio() {
    char d[8];
    Prendi(d, 8);
    return qFromLittleEndian<double>(d);
}

uint8_t LettoreRecord::Byte() {
    char d;
    Prendi(&d, 1);
    return static_cast<uint8_t>(d);
}

void RigaDescrizione::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Testo);
    s.Testo(FineRiga);
}
void RigaDescrizione::Leggi(LettoreRecord& l) {
    l.Testo(Testo);
    l.Testo(FineRiga);
}

void Proprietario::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Nome);
    s.Testo(Separatore);
    s.Testo(Millesimi);
    s.Testo(FineRiga);
}
void Proprietario::Leggi(LettoreRecord& l) {
    l.Testo(Nome);
    l.Testo(Separatore);
    l.Testo(Millesimi);
    l.Testo(FineRiga);
}

void VoceODG::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Numero);
    s.Testo(Testo);
    s.Testo(Votazione);
}
void VoceODG::Leggi(LettoreRecord& l) {
    l.Testo(Numero);
    l.Testo(Testo);
    l.Testo(Votazione);
}

// Leggi must visit exactly these fields in exactly this order; swapping two writes here shifts
// every later field in the file.
void Presente::Scrivi(ScrittoreRecord& s) const {
    s.Byte(DaAggiornare);
    s.Intero(Numero);
    s.Testo(Nome);
    s.Doppio(Millesimi);
    s.Intero(Presenza);
    s.Testo(Voto);
    s.Testo(Delegato);
    s.Byte(DetieneDeleghe);
}
void Presente::Leggi(LettoreRecord& l) {
    DaAggiornare = l.Byte();
    Numero = l.Intero();
    l.Testo(Nome);
    Millesimi = l.Doppio();
    Presenza = l.Intero();
    l.Testo(Voto);
    l.Testo(Delegato);
    DetieneDeleghe = l.Byte();
}

void Delega::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Delegante);
    s.Intero(NumeroDelegante);
    s.Testo(Delegato);
    s.Intero(NumeroDelegato);
}
void Delega::Leggi(LettoreRecord& l) {
    l.Testo(Delegante);
    NumeroDelegante = l.Intero();
    l.Testo(Delegato);
    NumeroDelegato = l.Intero();
}

void DelegatoEsterno::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Nome);
    s.Intero(Numero);
}
void DelegatoEsterno::Leggi(LettoreRecord& l) {
    l.Testo(Nome);
    Numero = l.Intero();
}

void PresidenteSegretario::Scrivi(ScrittoreRecord& s) const {
    s.Testo(Segretario);
    s.Testo(Presidente);
    s.Byte(SceltaPresidente);
}
void PresidenteSegretario::Leggi(LettoreRecord& l) {
    l.Testo(Segretario);
    l.Testo(Presidente);
    SceltaPresidente = l.Byte();
}

void StatoAssemblea::Scrivi(ScrittoreRecord& s) const {
    s.Intero(Stato);
    s.Testo(PercorsoODG);
}
void StatoAssemblea::Leggi(LettoreRecord& l) {
    Stato = l.Intero();
    l.Testo(PercorsoODG);
}

void DatiAssemblea::Scrivi(ScrittoreRecord& s) const {
    s.Byte(Straordinaria);
    s.Testo(LuogoSecondaConvocazione);
    s.Testo(LuogoPrimaConvocazione);
    s.Testo(DataPrimaConvocazione);
    s.Testo(OraPrimaConvocazione);
}
// An old 129-byte record fills only Straordinaria and the second convocation's place. The first
// convocation's place, date and time then read from zeros.
void DatiAssemblea::Leggi(LettoreRecord& l) {
    Straordinaria = l.Byte();
    l.Testo(LuogoSecondaConvocazione);
    l.Testo(LuogoPrimaConvocazione);
    l.Testo(DataPrimaConvocazione);
    l.Testo(OraPrimaConvocazione);
}

// Eleven integers, one byte and one one-byte text: 22 + 1 + 1 = 24 bytes, as Dimensione says.
void ImpostazioniConversione::Scrivi(ScrittoreRecord& s) const {
    s.Intero(RigaEsclusa1);
    s.Intero(RigaEsclusa2);
    s.Intero(RigaEsclusa3);
    s.Intero(PrimaRigaDati);
    s.Byte(Opzione);
    s.Intero(InizioNumero);
    s.Intero(LunghezzaNumero);
    s.Intero(InizioNome);
    s.Intero(LunghezzaNome);
    s.Intero(InizioMillesimi);
    s.Intero(LunghezzaMillesimi);
    s.Testo(SeparatoreMillesimi);
    s.Intero(PosizioneSeparatore);
}
void ImpostazioniConversione::Leggi(LettoreRecord& l) {
    RigaEsclusa1 = l.Intero();
    RigaEsclusa2 = l.Intero();
    RigaEsclusa3 = l.Intero();
    PrimaRigaDati = l.Intero();
    Opzione = l.Byte();
    InizioNumero = l.Intero();
    LunghezzaNumero = l.Intero();
    InizioNome = l.Intero();
    LunghezzaNome = l.Intero();
    InizioMillesimi = l.Intero();
    LunghezzaMillesimi = l.Intero();
    l.Testo(SeparatoreMillesimi);
    PosizioneSeparatore = l.Intero();
}
