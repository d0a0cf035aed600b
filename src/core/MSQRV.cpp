/*
 * Reads and writes the program's binary record files and CP1252 text files, one operation per data
 * file, with every failure shown through the program's messages. The file-local helpers do the
 * work: ScriviElenco and ScriviUno build the whole file in memory and hand it to the services'
 * disk in one call, LeggiContenutoFile loads a whole file that LeggiElenco and LeggiUno then cut
 * into records, and Segnala turns each file result into a notice or an error plus a bool.
 * ScriviCondominio and RegistraODGEDatiAssemblea instead gather several files into one
 * PassoAtomico, so that the files are registered together or not at all. ConservaCondominio copies
 * a condominium's two files into a fresh timestamped folder.
 */
#include "MSQRV.h"

#include "AccessoFile.h"
#include "Avvio.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "Testo1252.h"

#include <QFileInfo>
#include <cmath>

namespace {

// The store's file reports: a failure before anything was written is a failed open.
bool Segnala(Messaggi& g, const EsitoFile& esito, const QString& percorso) {
    // Success still passes the result to MostraAvvisoFile before returning true, so a notice
    // carried by a successful result is not lost.
    if (esito.ok()) {
        MostraAvvisoFile(g, esito);
        return true;
    }
    // The file is named: "Disco pieno" alone does not say which save was lost.
    MostraErroreFile(
        g, esito.inApertura
               ? TestoErroreOpenBinary(esito.percorso.isEmpty() ? percorso : esito.percorso,
                                       esito.errore)
               : TestoErroreConNome(QLatin1String(NomiFissi::NomeProgramma),
                                    esito.percorso.isEmpty() ? percorso : esito.percorso,
                                    esito.errore));
    return false;
}

template <class R, class Filtro>
bool ScriviElenco(ServiziProgramma& g, const QString& percorso, const Elenco<R>& elenco,
                  Filtro tieni) {
    QByteArray dati;
    // The reserve is an upper bound: the filter may drop records, so the buffer can end up
    // shorter.
    dati.reserve(static_cast<qsizetype>(elenco.n()) * R::Dimensione);
    ScrittoreRecord s(dati);
    for (const R& r : elenco)
        if (tieni(r)) r.Scrivi(s);
    // The result's own path is reported when it has one; otherwise the requested path is named.
    return Segnala(g, g.disco.ScriviFileSicuro(percorso, dati), percorso);
}

template <class R>
bool ScriviElenco(ServiziProgramma& g, const QString& percorso, const Elenco<R>& elenco) {
    // With no filter, every element of the list is written.
    return ScriviElenco(g, percorso, elenco, [](const R&) { return true; });
}

template <class R> bool ScriviUno(ServiziProgramma& g, const QString& percorso, const R& record) {
    return Segnala(g, g.disco.ScriviFileSicuro(percorso, BytesRecord(record)), percorso);
}

// Opens (creating it when missing), reads the whole file and closes it again.
bool LeggiContenutoFile(Messaggi& g, const QString& percorso, QByteArray& contenuto) {
    contenuto.clear();
    // The handle is filled in by OpenBinary, and any nonzero return from it aborts the read.
    int numero = -1;
    if (OpenBinary(g, numero, percorso) != 0) return false;
    // On a read error the file is closed first, and only then is the error reported and the
    // partial content dropped.
    if (const int e = LeggiContenuto(numero, contenuto); e != 0) {
        ChiudiFile(g, numero);
        MostraErroreFile(g, TestoErroreGenerico(e));
        contenuto.clear();
        return false;
    }
    // A failed close makes the whole read fail, even though the content stays filled.
    return ChiudiFile(g, numero) == 0;
}

template <class R> bool LeggiElenco(Messaggi& g, const QString& percorso, Elenco<R>& elenco) {
    // The list is emptied before reading, so a failed read leaves it empty rather than holding its
    // old elements.
    elenco.Svuota();
    QByteArray c;
    if (!LeggiContenutoFile(g, percorso, c)) return false;
    // The record count rounds the length over the record size half to even. With a size of 100, a
    // 250-byte file gives 2 records, while a 260-byte file gives 3, the third filled from 60 bytes
    // and then NULs.
    ElencoDaBytes(c, elenco);
    return true;
}

template <class R> bool LeggiUno(Messaggi& g, const QString& percorso, R& record) {
    QByteArray c;
    if (!LeggiContenutoFile(g, percorso, c)) return false;
    // Only record 0 is taken and any further bytes are ignored. On failure the record is left
    // untouched, unlike the list in LeggiElenco.
    record = RecordA<R>(c, 0);
    return true;
}

template <class R>
bool LeggiScriviUno(ServiziProgramma& g, int modo, const QString& percorso, R& record) {
    // Any mode other than ModoScrivi reads.
    return modo == ModoScrivi ? ScriviUno(g, percorso, record) : LeggiUno(g, percorso, record);
}

template <class R>
bool LeggiScriviElenco(ServiziProgramma& g, int modo, const QString& percorso, Elenco<R>& elenco) {
    return modo == ModoScrivi ? ScriviElenco(g, percorso, elenco)
                              : LeggiElenco(g, percorso, elenco);
}

QByteArray RigaTesto(const QString& riga) {
    // Each text line is stored as CP1252 bytes ended by CR LF.
    return ACp1252(riga) + "\r\n";
}

} // namespace

QStringList RigheDiTesto(const QByteArray& contenuto) {
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = contenuto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = contenuto.at(i);
        if (c != '\r' && c != '\n') continue;
        righe.append(DaCp1252(contenuto.constData() + inizio, i - inizio));
        // A CR directly followed by LF is one break. So "a\r\nb" gives two lines, "a\r\n" gives
        // one, and "\n\n" gives two empty lines.
        if (c == '\r' && i + 1 < n && contenuto.at(i + 1) == '\n') ++i;
        inizio = i + 1;
    }
    // Text after the last break becomes a final line, and empty input gives an empty list.
    if (inizio < n) righe.append(DaCp1252(contenuto.constData() + inizio, n - inizio));
    return righe;
}

bool LeggiScriviRigheCondominio(ServiziProgramma& g, CondominioInMano& c, int modo,
                                const QString& percorso) {
    if (modo == ModoScrivi)
        return ScriviElenco(g, percorso, c.RigheCondominio,
                            [](const RigaDescrizione& r) { return !r.Testo.Vuoto(); });
    // Read until a read finds no more data: the list always ends with one more, empty
    // element after the stored lines.
    c.RigheCondominio.Svuota();
    // The list was already emptied above, so a failed read leaves it empty.
    QByteArray contenuto;
    if (!LeggiContenutoFile(g, percorso, contenuto)) return false;
    // Here the count is floored, unlike ContaRecord's rounding. With a size of 80, 160 bytes give
    // 2 whole records and n = 3, and element 3 reads from offset 160 as all NULs; with 200 bytes,
    // element 3 instead takes the 40 leftover bytes.
    const qsizetype interi = contenuto.size() / RigaDescrizione::Dimensione;
    const qsizetype n = interi + 1;
    c.RigheCondominio.Ridimensiona(static_cast<int>(n));
    // Elements are numbered from 1, and element k comes from record k - 1.
    for (qsizetype k = 1; k <= n; ++k)
        c.RigheCondominio[static_cast<int>(k)] = RecordA<RigaDescrizione>(contenuto, k - 1);
    return true;
}

bool LeggiScriviProprietari(ServiziProgramma& g, CondominioInMano& c, int modo,
                            const QString& percorso) {
    return LeggiScriviElenco(g, modo, percorso, c.Proprietari);
}

bool ScriviCondominio(ServiziProgramma& g, const Percorsi& p, const CondominioInMano& c,
                      const QString& nome) {
    const QString proprietari = p.CartellaProprietari + QLatin1Char('/') + nome;
    const QString righe = p.CartellaCondominii + QLatin1Char('/') + nome;
    QByteArray indirizzo;
    // Address lines with empty text are skipped, as they are when LeggiScriviRigheCondominio
    // writes the same file, while the owners are written unfiltered.
    ScrittoreRecord s(indirizzo);
    for (const RigaDescrizione& r : c.RigheCondominio)
        if (!r.Testo.Vuoto()) r.Scrivi(s);
    PassoAtomico passo(g.disco, p.CartellaDati);
    passo.Scrivi(proprietari, BytesElenco(c.Proprietari));
    passo.Scrivi(righe, indirizzo);
    const PassoAtomico::Esito esito = passo.RegistraOAnnulla();
    // The step's result is shown, but the return value is the step's preso flag, not Segnala's.
    Segnala(g, esito.esito, esito.esito.percorso);
    return esito.preso;
}

std::optional<QString> ConservaCondominio(ServiziProgramma& g, const Percorsi& p,
                                          const QString& nome) {
    const QString origini[] = {p.CartellaProprietari + QLatin1Char('/') + nome,
                               p.CartellaCondominii + QLatin1Char('/') + nome};
    // Each entry pairs with the same index of origini: 0 for the owners, 1 for the name and
    // address.
    const char* const nomi[] = {NomiFissi::CartellaProprietari, NomiFissi::CartellaCondominii};
    // Neither file existing is not a failure: the empty string means there was nothing to copy.
    if (!QFileInfo(origini[0]).isFile() && !QFileInfo(origini[1]).isFile()) return QString();
    const QString copie =
        p.CartellaDati + QLatin1Char('/') + QLatin1String(NomiFissi::CartellaCopie);
    // The quoted parts of the format are literal text, so the folder name is the condominium's
    // name followed by " copia del ", the date, " ore " and the time with commas.
    const QString base =
        copie + QLatin1Char('/') + nome +
        g.orologio->Adesso().toString(QStringLiteral("' copia del 'dd-MM-yyyy' ore 'HH,mm,ss"));
    // Two replacements within a second keep two copies.
    QString cartella = base;
    // The first clash adds " (2)", the next " (3)", and so on until a name is free.
    for (int k = 2; QFileInfo::exists(cartella); ++k)
        cartella = base + QStringLiteral(" (%1)").arg(k);
    if (!CreaCartella(g, cartella, true)) return std::nullopt;
    for (int i = 0; i < 2; ++i) {
        // A missing file is skipped, so the copy folder may hold only one of the two files.
        if (!QFileInfo(origini[i]).isFile()) continue;
        QByteArray contenuto;
        // A failed read or write stops at once; files already copied stay in the new folder.
        if (!Segnala(g, LeggiFile(origini[i], contenuto), origini[i])) return std::nullopt;
        const QString copia = cartella + QLatin1Char('/') + QLatin1String(nomi[i]);
        if (!Segnala(g, g.disco.ScriviFileSicuro(copia, contenuto), copia)) return std::nullopt;
    }
    return cartella;
}

bool LeggiScriviODG(ServiziProgramma& g, int modo, const QString& percorso, Elenco<VoceODG>& voci) {
    if (modo == ModoScrivi)
        return ScriviElenco(g, percorso, voci, [](const VoceODG& v) {
            // Only items with number, text and vote all non-empty are written; a read keeps every
            // record.
            return !v.Numero.Vuoto() && !v.Testo.Vuoto() && !v.Votazione.Vuoto();
        });
    return LeggiElenco(g, percorso, voci);
}

DatiAssemblea DatiAssembleaDaBytes(const QByteArray& contenuto) {
    // The record is always read from offset 0, whatever the length, with missing bytes as NULs.
    DatiAssemblea dati = RecordA<DatiAssemblea>(contenuto, 0);
    // Any length other than the full size, longer as well as shorter, clears the three
    // first-convocation fields.
    if (contenuto.size() != DatiAssemblea::Dimensione) {
        // An earlier, shorter layout: only the type and the second convocation's place.
        dati.LuogoPrimaConvocazione = QString();
        dati.DataPrimaConvocazione = QString();
        dati.OraPrimaConvocazione = QString();
    }
    return dati;
}

bool LeggiScriviDatiAssemblea(ServiziProgramma& g, const Percorsi& p, AssembleaPreparata& a,
                              int modo, const QString& percorso) {
    if (modo == ModoScrivi) {
        // The last place is written only after the meeting data has been written; if that write
        // fails, the remembered place is left as it was.
        if (!Segnala(g, g.disco.ScriviSopraInizio(percorso, BytesRecord(a.DatiAssemblea)),
                     percorso))
            return false;
        return LeggiScriviUltimoLuogo(g, p, a, ModoScrivi);
    }
    QByteArray c;
    if (!LeggiContenutoFile(g, percorso, c)) return false;
    a.DatiAssemblea = DatiAssembleaDaBytes(c);
    // Each meeting keeps the place stored with it: the remembered place only fills an empty
    // place of the first convocation in the meeting data window, never another meeting's.
    return true;
}

bool RegistraODGEDatiAssemblea(ServiziProgramma& g, const Percorsi& p, const AssembleaPreparata& a,
                               const QString& agenda, const QString& dati) {
    QByteArray voci;
    ScrittoreRecord s(voci);
    // This is the same filter that LeggiScriviODG applies when writing the agenda.
    for (const VoceODG& v : a.VociODG)
        if (!v.Numero.Vuoto() && !v.Testo.Vuoto() && !v.Votazione.Vuoto()) v.Scrivi(s);
    QByteArray record, luogo, bytesLuogo;
    ScrittoreRecord sl(bytesLuogo);
    // The last place is stored as a single text field, the form that LeggiScriviUltimoLuogo reads
    // back.
    sl.Testo(a.DatiAssemblea.LuogoPrimaConvocazione);
    // Both new contents are built in memory before the step starts. If either one fails, the
    // failure is reported, the second is not attempted, and nothing reaches the disk.
    if (!Segnala(g, ContenutoSopraInizio(dati, BytesRecord(a.DatiAssemblea), record), dati) ||
        !Segnala(g, ContenutoSopraInizio(p.FileUltimoLuogo, bytesLuogo, luogo), p.FileUltimoLuogo))
        return false;
    PassoAtomico passo(g.disco, p.CartellaDati);
    passo.Scrivi(agenda, voci);
    passo.Scrivi(dati, record);
    passo.Scrivi(p.FileUltimoLuogo, luogo);
    const PassoAtomico::Esito esito = passo.RegistraOAnnulla();
    Segnala(g, esito.esito, esito.esito.percorso);
    return esito.preso;
}

bool LeggiScriviUltimoLuogo(ServiziProgramma& g, const Percorsi& p, AssembleaPreparata& a,
                            int modo) {
    // This is a reference into the meeting: a read overwrites its first-convocation place.
    auto& luogo = a.DatiAssemblea.LuogoPrimaConvocazione;
    if (modo == ModoScrivi) {
        QByteArray dati;
        ScrittoreRecord s(dati);
        s.Testo(luogo);
        return Segnala(g, g.disco.ScriviSopraInizio(p.FileUltimoLuogo, dati), p.FileUltimoLuogo);
    }
    QByteArray c;
    if (!LeggiContenutoFile(g, p.FileUltimoLuogo, c)) return false;
    // Only the first text field of the file is read; any further bytes are ignored.
    LettoreRecord l(c.constData(), c.size());
    l.Testo(luogo);
    return true;
}

bool LeggiScriviImpostazioniConversione(ServiziProgramma& g, const Percorsi& p, StatoConversione& c,
                                        int modo) {
    // This writes with ScriviSopraInizio rather than ScriviFileSicuro, like the meeting data.
    if (modo == ModoScrivi)
        return Segnala(g,
                       g.disco.ScriviSopraInizio(p.FileImpostazioniConversione,
                                                 BytesRecord(c.ImpostazioniConversione)),
                       p.FileImpostazioniConversione);
    return LeggiUno(g, p.FileImpostazioniConversione, c.ImpostazioniConversione);
}

bool LeggiScriviStato(ServiziProgramma& g, FileInCorso& f, int modo) {
    return LeggiScriviUno(g, modo, f.FileStato, f.StatoAssemblea);
}

bool LeggiScriviPresenti(ServiziProgramma& g, const FileInCorso& f, int modo,
                         Elenco<Presente>& presenti) {
    // The attendance list is passed in by the caller rather than taken from FileInCorso.
    return LeggiScriviElenco(g, modo, f.FilePresenti, presenti);
}

bool LeggiScriviPresidenteSegretario(ServiziProgramma& g, FileInCorso& f, int modo) {
    return LeggiScriviUno(g, modo, f.FilePresidenteSegretario, f.PresidenteSegretario);
}

bool LeggiScriviDeleghe(ServiziProgramma& g, FileInCorso& f, int modo) {
    return LeggiScriviElenco(g, modo, f.FileDeleghe, f.Deleghe);
}

bool LeggiScriviDelegatiEsterni(ServiziProgramma& g, FileInCorso& f, int modo) {
    return LeggiScriviElenco(g, modo, f.FileDelegatiEsterni, f.DelegatiEsterni);
}

bool LeggiScriviNoteTMP(ServiziProgramma& g, const FileInCorso& f, int modo, QString& testo) {
    // The notice is shown whatever the outcome. An error is labelled with this function's name
    // instead of the program's, and failed opens are not told apart.
    auto segnala = [&](const EsitoFile& esito) {
        MostraAvvisoFile(g, esito);
        if (esito.ok()) return true;
        MostraErroreFile(g, TestoErroreConNome(QStringLiteral("LeggiScriviNoteTMP"), f.FileNoteTMP,
                                               esito.errore));
        return false;
    };
    if (modo == ModoScrivi)
        return segnala(g.disco.ScriviFileSicuro(f.FileNoteTMP, BytesNote(testo)));
    QByteArray c;
    if (!segnala(LeggiFile(f.FileNoteTMP, c))) return false;
    testo = NoteDaBytes(c);
    return true;
}

QByteArray BytesNote(const QString& note) {
    // The cleaned text is stored as one line followed by CR LF.
    return RigaTesto(PulisciStringa(note));
}

QString NoteDaBytes(const QByteArray& contenuto) {
    // Once a line with something in it is taken, every later line follows a line break: a
    // flag, not the whole text cleaned again at each line, keeps a long file linear.
    QString testo;
    bool iniziato = false;
    for (const QString& riga : RigheDiTesto(contenuto)) {
        if (iniziato) testo += QStringLiteral("\r\n");
        testo += riga;
        // Trace of the loop: the lines "", "", "a", "" and "b" give "a\r\n\r\nb". A line that is
        // only blanks before the first real line adds its blanks with no break.
        if (!iniziato && !PulisciStringa(riga).isEmpty()) iniziato = true;
    }
    return testo;
}

QByteArray BytesStringheGrassetto(const Elenco<QString>& stringhe) {
    // The list's unused element 0 is written too: the file begins with an empty line.
    QByteArray dati = RigaTesto(PulisciStringa(stringhe[0]));
    for (const QString& s : stringhe)
        dati += RigaTesto(PulisciStringa(s));
    return dati;
}

void StringheGrassettoDaBytes(const QByteArray& contenuto, Elenco<QString>& stringhe) {
    stringhe.Svuota();
    // Every line, including the first, is appended in file order.
    for (const QString& riga : RigheDiTesto(contenuto))
        stringhe.Aggiungi(riga);
}

bool LeggiScriviStringheGrassettoTMP(ServiziProgramma& g, FileInCorso& f, int modo) {
    const QString& percorso = f.FileStringheGrassettoTMP;
    auto segnala = [&](const EsitoFile& esito) {
        MostraAvvisoFile(g, esito);
        if (esito.ok()) return true;
        MostraErroreFile(g, TestoErroreConNome(QStringLiteral("LeggiScriviStringheGrassettoTMP"),
                                               percorso, esito.errore));
        return false;
    };
    if (modo == ModoScrivi)
        return segnala(
            g.disco.ScriviFileSicuro(percorso, BytesStringheGrassetto(f.StringheGrassetto)));
    // The list is emptied before reading, so a failure leaves it empty.
    f.StringheGrassetto.Svuota();
    // A missing file is not an error: it reads as an empty list.
    if (!QFileInfo::exists(percorso)) return true;
    QByteArray c;
    if (!segnala(LeggiFile(percorso, c))) return false;
    StringheGrassettoDaBytes(c, f.StringheGrassetto);
    return true;
}

bool ScriviRigheVerbale(ServiziProgramma& g, const FileInCorso& f, const QStringList& righe,
                        bool nuovo) {
    QByteArray dati;
    for (const QString& r : righe)
        dati += RigaTesto(r);
    // With nuovo the file is written whole through ScriviFileSicuro; otherwise the lines go to its
    // end.
    if (nuovo)
        return Segnala(g, g.disco.ScriviFileSicuro(f.FileVerbaleTXT, dati), f.FileVerbaleTXT);
    return Segnala(g, g.disco.AggiungiAFile(f.FileVerbaleTXT, dati), f.FileVerbaleTXT);
}

void ScriviAvvisoRiavvio(ServiziProgramma& g, const FileInCorso& f) {
    // Only MostraAvvisoFile sees the result, so a failed append is never shown as an error.
    MostraAvvisoFile(g, ScriviAvvisoRiavvio(g.disco, f.FileVerbaleTXT));
}

EsitoFile ScriviAvvisoRiavvio(Disco& disco, const QString& fileVerbaleTXT) {
    // When there is no minutes file, a default result is returned and nothing is created.
    if (!QFileInfo::exists(fileVerbaleTXT)) return {};
    const QString uguali(75, QLatin1Char('='));
    QByteArray dati;
    // The notice is a line of 75 '=' characters, the two messages, another separator line and one
    // empty line.
    for (const QString& r :
         {uguali,
          QStringLiteral("Il programma non è stato chiuso correttamente e viene "
                         "riavviato da qui."),
          QStringLiteral("Controllare la correttezza del verbale"), uguali, QString()})
        dati += RigaTesto(r);
    return disco.AggiungiAFile(fileVerbaleTXT, dati);
}

QString TestoIndirizzo(const Elenco<RigaDescrizione>& righe) {
    QString testo;
    for (const RigaDescrizione& r : righe)
        if (!r.Testo.Vuoto()) testo += r.Testo.Pulito() + QStringLiteral("\r\n");
    return testo;
}
