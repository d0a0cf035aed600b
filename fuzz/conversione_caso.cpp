/*
 * Runs one input through the listing conversion. The leading bytes become the conversion settings,
 * the next byte answers every question, and the rest is the listing. Each line of the listing is
 * tested and has its millesimi extracted on a fresh copy of the settings. The listing is then
 * written to a temporary folder and read twice, first by the automatic conversion and then by the
 * owners' conversion. The message stub and the frozen clock keep both readings free of dialogs and
 * of real time.
 */
#include "conversione_caso.h"

#include "AccessoFile.h"
#include "Conversione.h"
#include "MDQRV.h"
#include "MSQRV.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

namespace {

class MessaggiMuti final : public Messaggi {
  public:
    // The same answer is returned for every message, whatever its text or style.
    int risposta = RispostaMsg::No;
    int MostraMessaggio(const QString&, int, const QString&, std::optional<QPoint>) override {
        return risposta;
    }
};

class OrologioFermo final : public Orologio {
  public:
    double SecondiDelGiorno() const override { return 0; }
    QDateTime Adesso() const override { return {}; }
};

} // namespace

void EseguiCasoConversione(const uint8_t* dati, size_t dimensione) {
    // Static, so the folder is created once and shared by every run; each run rewrites the same
    // listing file in it.
    static QTemporaryDir cartella;
    const auto* c = reinterpret_cast<const char*>(dati);
    const qsizetype n = static_cast<qsizetype>(dimensione);
    // If the input is shorter than the settings record, the whole input is read as a truncated
    // record and nothing is left for the answer byte or the listing.
    const qsizetype nImp = std::min<qsizetype>(n, ImpostazioniConversione::Dimensione);

    ImpostazioniConversione imp;
    LettoreRecord lettore(c, nImp);
    imp.Leggi(lettore);
    // The answer byte exists only when at least one byte follows the settings, and only its lowest
    // bit counts: 0x03 answers yes, 0x02 answers no.
    const bool si = n > nImp && (static_cast<unsigned char>(c[nImp]) & 1);
    const QByteArray listato = n > nImp + 1 ? QByteArray(c + nImp + 1, n - nImp - 1) : QByteArray();

    for (const QString& riga : RigheDiTesto(listato)) {
        // A fresh copy for each line, so no line's extraction carries over into the next.
        ImpostazioniConversione copia = imp;
        // The comma extraction runs only on lines taken as owner lines; the dot extraction runs on
        // every line.
        if (RigaProprietario(riga, copia)) EstraiMillesimi(riga, copia, QStringLiteral(","));
        EstraiMillesimi(riga, copia, QStringLiteral("."));
    }

    MessaggiMuti messaggi;
    messaggi.risposta = si ? RispostaMsg::Si : RispostaMsg::No;
    OrologioFermo orologio;
    ServiziProgramma servizi(messaggi, orologio);
    CondominioInMano condominio;
    StatoConversione stato;
    stato.CartellaFileDaConvertire = cartella.path() + QLatin1Char('/');
    stato.NomeFileDaConvertire = QStringLiteral("listato.txt");
    // If the listing cannot be written, the run ends without either reading.
    if (!servizi.disco
             .ScriviFileSicuro(stato.CartellaFileDaConvertire + stato.NomeFileDaConvertire, listato)
             .ok())
        return;

    FileDaConvertire file(servizi, stato);
    stato.ImpostazioniConversione = imp;
    ConversioneAutomatica(servizi, condominio, stato, file, {});
    // The settings are reset so the owners' reading starts from the input's settings, whatever the
    // automatic conversion left in the state.
    stato.ImpostazioniConversione = imp;
    // Every character question gets the same answer as the message questions.
    ConvertiProprietari(servizi, condominio, stato, file, [si](QChar) { return si; }, {});
    file.Chiudi();
}
