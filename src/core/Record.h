/*
 * Declares the fixed-width records of the data files and the two cursors that write and read them.
 * ScrittoreRecord appends to a QByteArray it holds by reference, so that array must outlive it;
 * LettoreRecord only points into bytes owned elsewhere. Each record gives its byte size in
 * Dimensione, the sum of its field widths. Its Scrivi and Leggi walk the fields in declaration
 * order, so adding, moving or resizing a field changes both the file layout and Dimensione.
 * BytesRecord ties the writer to one record.
 */
#pragma once

#include "Campo.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Field-by-field byte layout of the data files: text in Windows-1252 padded to its
// width, 16-bit integers and doubles little-endian, no alignment padding.
class ScrittoreRecord {
  public:
    explicit ScrittoreRecord(QByteArray& destinazione) : b_(destinazione) {}
    // A Campo<N> is always written at exactly its width N, whatever the length of its text.
    template <int N> void Testo(const Campo<N>& campo) { Testo(campo.Grezzo(), N); }
    void Testo(const QString& testo, int larghezza);
    void Intero(int16_t valore);
    void Doppio(double valore);
    void Byte(uint8_t valore);

  private:
    // A reference, not a copy: every call appends straight into the caller's array.
    QByteArray& b_;
};

// Reads a record from a byte range; what the range cannot fill reads as NULs (zeros).
class LettoreRecord {
  public:
    LettoreRecord(const char* dati, qsizetype lunghezza) : p_(dati), n_(lunghezza) {}
    template <int N> void Testo(Campo<N>& campo) { campo.ImpostaGrezzo(Testo(N)); }
    QString Testo(int larghezza);
    int16_t Intero();
    double Doppio();
    uint8_t Byte();

  private:
    void Prendi(char* dove, int quanti);
    const char* p_;
    qsizetype n_;
    // May run past n_; Prendi then supplies zeros.
    qsizetype pos_ = 0;
};

struct RigaDescrizione {
    static constexpr int Dimensione = 66;
    Campo<64> Testo;
    Campo<2> FineRiga;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const RigaDescrizione&) const = default;
};

struct Proprietario {
    static constexpr int Dimensione = 75;
    Campo<64> Nome;
    Campo<1> Separatore;
    Campo<8> Millesimi;
    Campo<2> FineRiga;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const Proprietario&) const = default;
};

struct VoceODG {
    static constexpr int Dimensione = 513;
    Campo<6> Numero;
    Campo<506> Testo;
    Campo<1> Votazione;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const VoceODG&) const = default;
};

// Presence states of an attendee.
enum StatoPresenza : int16_t {
    NonChiamato = -1,
    Assente = 0,
    PresenteDiPersona = 1,
    Rappresentato = 2,
};

struct Presente {
    // 1 + 2 + 64 + 8 + 2 + 1 + 64 + 1 bytes. In the file the integers and the double are packed
    // with no alignment gaps, unlike this struct in memory.
    static constexpr int Dimensione = 143;
    uint8_t DaAggiornare = 0;
    int16_t Numero = 0;
    Campo<64> Nome;
    double Millesimi = 0;
    int16_t Presenza = 0;
    Campo<1> Voto;
    Campo<64> Delegato;
    uint8_t DetieneDeleghe = 0;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const Presente&) const = default;
};

// Outside proxy holders are coded 1000 + their position in DelegatiEsterni.
constexpr int BaseCodiceDelegatoEsterno = 1000;
// So an owner's position stays below that code: a condominium has at most 999 owners.
constexpr int MassimoProprietari = BaseCodiceDelegatoEsterno - 1;

struct Delega {
    // 64 + 2 + 64 + 2 bytes.
    static constexpr int Dimensione = 132;
    Campo<64> Delegante;
    int16_t NumeroDelegante = 0;
    Campo<64> Delegato;
    int16_t NumeroDelegato = 0;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const Delega&) const = default;
};

struct DelegatoEsterno {
    static constexpr int Dimensione = 66;
    Campo<64> Nome;
    int16_t Numero = 0;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const DelegatoEsterno&) const = default;
};

struct PresidenteSegretario {
    // 64 + 64 + 1 bytes.
    static constexpr int Dimensione = 129;
    Campo<64> Segretario;
    Campo<64> Presidente;
    uint8_t SceltaPresidente = 0;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const PresidenteSegretario&) const = default;
};

struct StatoAssemblea {
    static constexpr int Dimensione = 130;
    int16_t Stato = 0;
    Campo<128> PercorsoODG;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const StatoAssemblea&) const = default;
};

struct DatiAssemblea {
    // 1 + 128 + 128 + 10 + 5 bytes.
    static constexpr int Dimensione = 272;
    // Meeting-data files written by earlier versions stop after the second convocation's place.
    static constexpr int DimensioneVecchia = 129;
    // 129 is the 1 byte of Straordinaria plus the 128 of LuogoSecondaConvocazione, the first two
    // fields in Scrivi's order.
    uint8_t Straordinaria = 0;
    Campo<128> LuogoSecondaConvocazione;
    Campo<128> LuogoPrimaConvocazione;
    Campo<10> DataPrimaConvocazione;
    Campo<5> OraPrimaConvocazione;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const DatiAssemblea&) const = default;
};

struct ImpostazioniConversione {
    static constexpr int Dimensione = 24;
    int16_t RigaEsclusa1 = 0;
    int16_t RigaEsclusa2 = 0;
    int16_t RigaEsclusa3 = 0;
    int16_t PrimaRigaDati = 0;
    uint8_t Opzione = 0;
    int16_t InizioNumero = 0;
    int16_t LunghezzaNumero = 0;
    int16_t InizioNome = 0;
    int16_t LunghezzaNome = 0;
    int16_t InizioMillesimi = 0;
    int16_t LunghezzaMillesimi = 0;
    Campo<1> SeparatoreMillesimi;
    int16_t PosizioneSeparatore = 0;
    void Scrivi(ScrittoreRecord& s) const;
    void Leggi(LettoreRecord& l);
    bool operator==(const ImpostazioniConversione&) const = default;
};

// Held only in memory.
struct AssembleaCorrente {
    Campo<200> Condominio;
    Campo<10> DataSecondaConvocazione;
    Campo<5> OraSecondaConvocazione;
};

// Like AssembleaCorrente, it has no byte layout of its own.
struct StatoModificaODG {
    uint8_t InModifica = 0;
    int16_t PrimaVoceModificabile = 0;
    int16_t VoceCorrente = 0;
};

// Serialises one record to its exact bytes (used by the store and by tests).
template <class R> QByteArray BytesRecord(const R& r) {
    QByteArray b;
    // Reserving Dimensione avoids reallocation while the fields append. The result's size is what
    // the fields write, not the reservation.
    b.reserve(R::Dimensione);
    ScrittoreRecord s(b);
    r.Scrivi(s);
    return b;
}
