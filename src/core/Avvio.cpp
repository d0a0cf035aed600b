/*
 * Prepares the program's folders at start-up and guards the data folder. PreparaAvvio reads the
 * decimal separator and creates the program folder and the data folders. It then completes a
 * condominium save the program stopped in, rewrites the example condominium where its files
 * differ, creates the meeting folders and removes leftover temporary files. CreaCartella reports
 * each failure through the messages it is given. BloccaCartellaDati takes the lock on the data
 * folder and turns a refusal into the text shown before the program stops.
 */
#include "Avvio.h"

#include "AccessoFile.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Sistema.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

// The second character of the locale's text for 0.5: "0,5" gives ",", "0.5" gives "."; a text
// shorter than two characters falls back to a point.
QString SeparatoreDecimaleDi(const QLocale& locale) {
    const QString mezzo = locale.toString(0.5);
    return mezzo.size() >= 2 ? mezzo.mid(1, 1) : QStringLiteral(".");
}

bool CreaCartella(Messaggi& g, const QString& cartella, bool conGenitori) {
    // An existing folder answers true with no system call. With parents, the walk climbs through
    // absolutePath until a folder exists; at the root absolutePath returns the path itself, which
    // ends the recursion. Example: only /a exists, so /a/b/c creates /a/b, then /a/b/c.
    if (QFileInfo(cartella).isDir()) return true;
    if (conGenitori) {
        const QString genitore = QFileInfo(cartella).absolutePath();
        if (genitore != cartella && !CreaCartella(g, genitore, true)) return false;
    }
    const int e = Sistema::CreaCartella(cartella);
    if (e == 0) {
        // The new entry in its parent survives a power cut, as the files written into it do.
        SincronizzaCartella(QFileInfo(cartella).absolutePath());
        return true;
    }
    // A folder made between the isDir check and the call counts as created.
    if (e == EEXIST) return true;
    MostraErroreFile(g, TestoErroreGenerico(NumeroErrore(e, cartella)));
    return false;
}

void RimuoviFileTemporanei(const Percorsi& g) {
    QStringList cartelle = {g.CartellaDati,    g.CartellaProprietari, g.CartellaCondominii,
                            g.CartellaVerbali, g.CartellaAssemblee,   g.CartellaDatiAssemblee,
                            g.CartellaInCorso};
    // Each sub-folder of CartellaInCorso, one level deep, is searched as well as the fixed
    // folders.
    for (const QString& c : QDir(g.CartellaInCorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        cartelle << g.CartellaInCorso + QLatin1Char('/') + c;
    for (const QString& c : cartelle) {
        bool tolti = false;
        // The crash-safe writer's temporary names begin with a dot: only those are listed.
        for (const QString& f : QDir(c).entryList(
                 {QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (FileTemporaneo(f)) tolti = QFile::remove(c + QLatin1Char('/') + f) || tolti;
        // The folder is synced only when something was removed, so a clean start writes nothing
        // here.
        if (tolti) SincronizzaCartella(c);
    }
}

void ScriviEsempio(ServiziProgramma& g, const Percorsi& p) {
    static const char* const righe[] = {"Condominio 'ESEMPIO'", "Via degli esempi 3",
                                        "90124 ESEMPIONIA (ES)"};
    static const struct {
        const char* nome;
        const char* millesimi;
    } proprietari[] = {
        {"Bianchi Sofonisba/Neri Ugo", "50,2000"},
        {"Blu Celeste", "93,4440"},
        {"Caio Antonina", "48,5670"},
        {"Caio Giuseppe / Sempronio Antonina", "50,3000"},
        {"Neri Piero", "143,5000"},
        {"Rossi Giuseppina/Bianchi Onofrio", "150,1360"},
        {"Sempronio Guido", "123,9640"},
        {"Tizio Giuseppe", "23,6789"},
        {"Verdi Giangiacomo", "150,8980"},
        {"Viola Giacinto", "165,3121"},
    };
    // Its own lists: the condominium in hand is not touched.
    CondominioInMano esempio;
    for (const char* r : righe) {
        RigaDescrizione riga;
        riga.Testo = QString::fromUtf8(r);
        riga.FineRiga = QStringLiteral("\r\n");
        esempio.RigheCondominio.Aggiungi(riga);
    }
    for (const auto& p : proprietari) {
        Proprietario pr;
        pr.Nome = QString::fromUtf8(p.nome);
        pr.Separatore = QStringLiteral(";");
        // Always with a comma, whatever the system's separator.
        pr.Millesimi = QString::fromUtf8(p.millesimi);
        pr.FineRiga = QStringLiteral("\r\n");
        esempio.Proprietari.Aggiungi(pr);
    }
    // Two plain writes, without the journal of ScriviCondominio: every start writes the example
    // again, so a stop between its two files is mended by the next one. A file that already
    // holds the example is left alone: a full or read-only disk then says nothing at start.
    const QString nome = QLatin1String(NomiFissi::NomeEsempio);
    // A file of another size is never read; a missing file has size 0 and so differs from any
    // non-empty content. Equal size still reads the whole file and compares it; a failed read
    // counts as not written.
    const auto giaScritto = [](const QString& percorso, const QByteArray& dati) {
        QByteArray c;
        return QFileInfo(percorso).size() == dati.size() && LeggiFile(percorso, c).ok() &&
               c == dati;
    };
    const QString proprietariEsempio = p.CartellaProprietari + QLatin1Char('/') + nome;
    const QString righeEsempio = p.CartellaCondominii + QLatin1Char('/') + nome;
    if (!giaScritto(proprietariEsempio, BytesElenco(esempio.Proprietari)))
        LeggiScriviProprietari(g, esempio, ModoScrivi, proprietariEsempio);
    // The address lines are serialised in memory with the same writer the file uses, so the
    // comparison is against the bytes a write would produce.
    QByteArray bytesRighe;
    ScrittoreRecord s(bytesRighe);
    for (const RigaDescrizione& r : esempio.RigheCondominio)
        r.Scrivi(s);
    if (!giaScritto(righeEsempio, bytesRighe))
        LeggiScriviRigheCondominio(g, esempio, ModoScrivi, righeEsempio);
}

bool PreparaAvvio(ServiziProgramma& g, const Percorsi& p, const QLocale& locale) {
    g.SeparatoreDecimale = SeparatoreDecimaleDi(locale);
    // The false answers of CreaCartella are not checked: each failure has already shown its
    // message, and the start goes on.
    CreaCartella(g, p.PercorsoProgramma, true);
    for (const QString& c : {p.CartellaDati, p.CartellaProprietari, p.CartellaCondominii})
        CreaCartella(g, c);
    // A condominium saved while the program stopped: both of its files, or neither.
    MostraAvvisoFile(g, g.disco.CompletaPassoInterrotto(p.CartellaDati));
    ScriviEsempio(g, p);
    // Read before the loop below creates CartellaInCorso; read after it, the answer would always
    // be true.
    const bool inCorsoEsisteva = QFileInfo(p.CartellaInCorso).isDir();
    for (const QString& c :
         {p.CartellaVerbali, p.CartellaAssemblee, p.CartellaDatiAssemblee, p.CartellaInCorso})
        CreaCartella(g, c);
    RimuoviFileTemporanei(p);
    return inCorsoEsisteva;
}

bool CartellaSenzaFile(const QString& cartella) {
    const QStringList file = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Hidden files are listed so dot-named temporaries are seen and passed over; an empty listing,
    // or a missing folder, answers true.
    return std::all_of(file.begin(), file.end(), FileTemporaneo);
}

std::unique_ptr<BloccoCartella> BloccaCartellaDati(const QString& cartella, QString* rifiuto,
                                                   const Disco& disco) {
    auto blocco = std::make_unique<BloccoCartella>(cartella, disco);
    // The lock lasts as long as the returned object, which the caller owns; on refusal nothing is
    // returned, and rifiuto, when given, holds the reason.
    if (blocco->Preso()) return blocco;
    if (rifiuto) {
        switch (blocco->Stato()) {
        case BloccoCartella::Esito::InUso:
            *rifiuto = MessaggioCartellaInUso(cartella);
            break;
        case BloccoCartella::Esito::SolaLettura:
            *rifiuto = QStringLiteral("IMPOSSIBILE LAVORARE SULLA CARTELLA DEI DATI\r\n") +
                       cartella +
                       QStringLiteral("\r\n\r\nIl disco è in sola lettura: Zelmora non potrebbe "
                                      "registrare nulla.\r\nCopiare la cartella su un disco "
                                      "scrivibile e avviare Zelmora da lì.");
            break;
        // Preso never reaches here, since it returned above; it shares this case so every
        // enumerator is handled. The text adds the system's description of Errore().
        case BloccoCartella::Esito::Preso:
        case BloccoCartella::Esito::NonPossibile:
            *rifiuto = QStringLiteral("IMPOSSIBILE RISERVARE LA CARTELLA DEI DATI\r\n") + cartella +
                       QStringLiteral("\r\n\r\n") +
                       DescrizioneErrore(NumeroErrore(blocco->Errore(), cartella)) +
                       QStringLiteral("\r\n\r\nSenza la riserva un secondo programma potrebbe "
                                      "scrivere gli stessi file: Zelmora non parte.");
            break;
        }
    }
    return nullptr;
}

QString MessaggioCartellaInUso(const QString& cartella) {
    return QStringLiteral("ZELMORA E' GIA' APERTO SULLA CARTELLA DEI DATI\r\n") +
           QDir::toNativeSeparators(cartella) +
           QStringLiteral("\r\n\r\nSI PUO' USARE UN SOLO PROGRAMMA ALLA VOLTA SU UNA CARTELLA.");
}
