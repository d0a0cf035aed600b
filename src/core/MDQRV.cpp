#include "MDQRV.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace {
QString Sotto(const QString& cartella, const char* nome) {
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}
} // namespace

void Globali::ImpostaPercorsi(const QString& percorsoProgramma) {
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

void Globali::ImpostaFileAssembleaInCorso() {
    FileStato = Sotto(CartellaAssembleaInCorso, NomiFissi::FileStato);
    FilePresenti = Sotto(CartellaAssembleaInCorso, NomiFissi::FilePresenti);
    FileNoteTMP = Sotto(CartellaAssembleaInCorso, NomiFissi::FileNoteTMP);
    FilePresidenteSegretario = Sotto(CartellaAssembleaInCorso, NomiFissi::FilePresidenteSegretario);
    FileDeleghe = Sotto(CartellaAssembleaInCorso, NomiFissi::FileDeleghe);
    FileDelegatiEsterni = Sotto(CartellaAssembleaInCorso, NomiFissi::FileDelegatiEsterni);
    FileStringheGrassettoTMP = Sotto(CartellaAssembleaInCorso, NomiFissi::FileStringheGrassettoTMP);
}

QString Globali::NomeFileAssemblea(const QString& data, const QString& ora,
                                   const QString& condominio) {
    return data + QStringLiteral(" ore ") + ora + QLatin1Char(' ') + condominio;
}

void Globali::ImpostaNomeVerbale() {
    ImpostaFileVerbale(QLatin1String(NomiFissi::PrefissoVerbale) +
                       AssembleaCorrente.DataSecondaConvocazione.Pulito() + QLatin1Char(' ') +
                       AssembleaCorrente.Condominio.Pulito());
}

void Globali::ImpostaFileVerbale(const QString& nomeVerbale) {
    NomeVerbale = nomeVerbale;
    FileVerbaleTXT = CartellaVerbali + QLatin1Char('/') + NomeVerbale + QStringLiteral(".TXT");
    FileVerbaleRTF = CartellaVerbali + QLatin1Char('/') + NomeVerbale + QStringLiteral(".RTF");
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
