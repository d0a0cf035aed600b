/*
 * Derives every path the program uses from one root. This covers the data tree, the seven working
 * files of a meeting in course and the minutes' file names. It also keeps the agenda path within
 * its fixed-width field and rebuilds a cut one. It picks the root from the arguments or the
 * environment and fills the minutes editor's hand-over. Paths are joined with '/', which Qt
 * accepts on every platform.
 */
#include "MDQRV.h"

#include "Testo1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
QString Sotto(const QString& cartella, const char* nome) {
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}
} // namespace

void Percorsi::ImpostaPercorsi(const QString& percorsoProgramma) {
    // cleanPath drops a trailing slash and resolves "." and "..", so the paths joined below never
    // hold double separators.
    PercorsoProgramma = QDir::cleanPath(percorsoProgramma);
    CartellaDati = Sotto(PercorsoProgramma, NomiFissi::CartellaDati);
    CartellaProprietari = Sotto(CartellaDati, NomiFissi::CartellaProprietari);
    CartellaCondominii = Sotto(CartellaDati, NomiFissi::CartellaCondominii);
    CartellaVerbali = Sotto(PercorsoProgramma, NomiFissi::CartellaVerbali);
    CartellaAssemblee = Sotto(PercorsoProgramma, NomiFissi::CartellaAssemblee);
    CartellaDatiAssemblee = Sotto(CartellaAssemblee, NomiFissi::CartellaDatiAssemblee);
    CartellaInCorso = Sotto(PercorsoProgramma, NomiFissi::CartellaInCorso);
    CartellaTmp = Sotto(PercorsoProgramma, NomiFissi::CartellaTmp);
    FileUltimoLuogo = Sotto(CartellaDatiAssemblee, NomiFissi::FileUltimoLuogo);
    FileImpostazioniConversione = Sotto(CartellaDati, NomiFissi::FileImpostazioniConversione);
}

// CartellaAssembleaInCorso must be set first: every path is built from it.
void FileInCorso::ImpostaFileAssembleaInCorso() {
    FileStato = Sotto(CartellaAssembleaInCorso, NomiFissi::FileStato);
    FilePresenti = Sotto(CartellaAssembleaInCorso, NomiFissi::FilePresenti);
    FileNoteTMP = Sotto(CartellaAssembleaInCorso, NomiFissi::FileNoteTMP);
    FilePresidenteSegretario = Sotto(CartellaAssembleaInCorso, NomiFissi::FilePresidenteSegretario);
    FileDeleghe = Sotto(CartellaAssembleaInCorso, NomiFissi::FileDeleghe);
    FileDelegatiEsterni = Sotto(CartellaAssembleaInCorso, NomiFissi::FileDelegatiEsterni);
    FileStringheGrassettoTMP = Sotto(CartellaAssembleaInCorso, NomiFissi::FileStringheGrassettoTMP);
}

QString NomeFileAssemblea(const QString& data, const QString& ora, const QString& condominio) {
    return data + QStringLiteral(" ore ") + ora + QLatin1Char(' ') + condominio;
}

void FileInCorso::ImpostaNomeVerbale(const QString& cartellaVerbali, const ::AssembleaCorrente& a) {
    // Pulito strips the fields' padding, so the name holds no trailing blanks.
    ImpostaFileVerbale(cartellaVerbali, QLatin1String(NomiFissi::PrefissoVerbale) +
                                            a.DataSecondaConvocazione.Pulito() + QLatin1Char(' ') +
                                            a.Condominio.Pulito());
}

void FileInCorso::ImpostaFileVerbale(const QString& cartellaVerbali, const QString& nomeVerbale) {
    NomeVerbale = nomeVerbale;
    FileVerbaleTXT = cartellaVerbali + QLatin1Char('/') + NomeVerbale + QStringLiteral(".TXT");
    FileVerbaleRTF = cartellaVerbali + QLatin1Char('/') + NomeVerbale + QStringLiteral(".RTF");
}

namespace {
// Characters 1-21 of a meeting's name: "22-12-2001 ore 21,00 ".
constexpr int kDataEOra = 21;
// Characters 1-19 of a working folder's name: the 8-character prefix, the date, a blank.
constexpr int kPrefissoCartella = 19;

bool Rappresentabile(const QString& testo) {
    for (const QChar c : testo)
        if (CarattereCp1252(c) == '?' && c != QLatin1Char('?')) return false;
    return true;
}
} // namespace

void ImpostaPercorsoODG(FileInCorso& f, const QString& percorso) {
    auto& campo = f.StatoAssemblea.PercorsoODG;
    // Otherwise only the file name is kept, and assigning it to the field cuts it to the field's
    // width.
    if (percorso.size() <= campo.Larghezza && Rappresentabile(percorso))
        campo = percorso;
    else
        campo = QFileInfo(percorso).fileName();
}

QString PercorsoODG(const Percorsi& p, const FileInCorso& f) {
    return PercorsoODG(p, f, f.StatoAssemblea);
}

QString PercorsoODG(const Percorsi& p, const FileInCorso& f, const StatoAssemblea& stato) {
    const QString t = stato.PercorsoODG.Pulito();
    // An empty or absolute stored text is returned as is; a relative one is looked up under
    // CartellaAssemblee.
    if (t.isEmpty() || QDir::isAbsolutePath(t)) return t;
    const QString percorso = p.CartellaAssemblee + QLatin1Char('/') + t;
    if (QFileInfo::exists(percorso)) return percorso;
    // Cut: the condominium comes whole from the working folder's name.
    const QString cartella = QFileInfo(f.CartellaAssembleaInCorso).fileName();
    // The working folder's name is "Verbale_", a 10-character date and a blank, then the
    // condominium. Its first 21 characters of date and time are joined to that condominium. The
    // rebuilt name is used only when it starts with the cut one; otherwise the plain path is
    // returned.
    if (cartella.size() <= kPrefissoCartella || t.size() < kDataEOra) return percorso;
    const QString intero = t.left(kDataEOra) + cartella.mid(kPrefissoCartella);
    return intero.startsWith(t) ? p.CartellaAssemblee + QLatin1Char('/') + intero : percorso;
}

QString CartellaProgrammaDaArgomenti(const QStringList& argomenti) {
    const qsizetype i = argomenti.indexOf(QStringLiteral("--cartella"));
    if (i >= 0 && i + 1 < argomenti.size()) return argomenti.at(i + 1);
    for (const QString& a : argomenti)
        if (a.startsWith(QStringLiteral("--cartella="))) return a.mid(11);
    const QByteArray ambiente = qgetenv("ZELMORA_DIR");
    if (!ambiente.isEmpty()) return QString::fromLocal8Bit(ambiente);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PercorsoVerbalePdf(const QString& fileVerbaleRtf) {
    const QFileInfo rtf(fileVerbaleRtf);
    // completeBaseName drops only the last suffix: "a.b.RTF" gives "a.b.PDF".
    return rtf.path() + QLatin1Char('/') + rtf.completeBaseName() + QStringLiteral(".PDF");
}

ConsegnaVerbale ConsegnaVerbaleDi(const FileInCorso& f, const SegnaliCatena& s) {
    ConsegnaVerbale c;
    c.FileTXT = f.FileVerbaleTXT;
    c.FileRTF = f.FileVerbaleRTF;
    c.NomeVerbale = f.NomeVerbale;
    c.CartellaDiLavoro = f.CartellaAssembleaInCorso;
    c.FileStringheGrassetto = f.FileStringheGrassettoTMP;
    c.StringheGrassetto = f.StringheGrassetto;
    // A resumption only when RipresaInCorso is DaRicaricare; the editor then reads the bold
    // strings from their working file.
    c.Ripresa = s.RipresaInCorso == StatoRipresa::DaRicaricare;
    return c;
}
