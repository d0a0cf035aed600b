// The meeting in course tried as a model: random sequences of the secretary's acts over a
// dozen owners, with proxies, outside holders, failed writes and steps of several acts; after
// each act the rules must hold, a failed act must leave the meeting as saved, "Avanti ..."
// must leave no vote and no notes, a presence change given back must leave attendance, proxies
// and outside holders as they were, and at random points the working folder read back must
// give the same meeting. A failing sequence is
// shortened before it is printed, with its seed.
#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "Supporto.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kProprietari = 12;

enum class Tipo {
    Arriva,
    Esce,
    Delega,
    Rinomina,
    Vota,
    VotaTutti,
    Nomina,
    Note,
    Detentori,
    Avanza,
    Gruppo,
    Ricarica
};

struct Atto {
    Tipo tipo = Tipo::Arriva;
    int a = 0, b = 0, c = 0;
    bool guasto = false;      // every write of the act fails (disk full)
    std::vector<Atto> dentro; // Gruppo: the acts of one step
};

std::string Descrivi(const Atto& x) {
    static const char* const nomi[] = {"Arriva",    "Esce",      "Delega", "Rinomina",
                                       "Vota",      "VotaTutti", "Nomina", "Note",
                                       "Detentori", "Avanza",    "Gruppo", "Ricarica"};
    std::string s = nomi[static_cast<int>(x.tipo)];
    s += "(" + std::to_string(x.a) + "," + std::to_string(x.b) + "," + std::to_string(x.c) + ")";
    if (x.guasto) s += " con disco pieno";
    if (!x.dentro.empty()) {
        s += " {";
        for (const Atto& d : x.dentro)
            s += " " + Descrivi(d) + ";";
        s += " }";
    }
    return s;
}

Atto Casuale(std::mt19937& r, int profondita = 0) {
    auto tra = [&r](int da, int a) { return std::uniform_int_distribution<int>(da, a)(r); };
    Atto x;
    x.tipo = static_cast<Tipo>(tra(0, profondita > 0 ? 8 : 11));
    x.a = tra(1, kProprietari);
    // Delegates: an owner (perhaps the giver himself), an outside holder by name, or a code.
    x.b = tra(0, kProprietari + 4);
    x.c = tra(0, 7);
    x.guasto = profondita == 0 && tra(0, 9) == 0;
    if (x.tipo == Tipo::Gruppo)
        for (int k = tra(1, 4); k > 0; --k)
            x.dentro.push_back(Casuale(r, 1));
    return x;
}

// One run on a fresh working folder (on a memory file system where there is one: thousands
// of durable writes).
class Corsa {
  public:
    Corsa()
        : cartella(QDir(QStringLiteral("/dev/shm")).exists()
                       ? QStringLiteral("/dev/shm/zelmora-modello-XXXXXX")
                       : QDir::tempPath() + QStringLiteral("/zelmora-modello-XXXXXX")) {
        messaggi.accettaTutti = true;
        const QString c = cartella.path();
        file = {c,
                c + QStringLiteral("/Stato.dat"),
                c + QStringLiteral("/Presenti.dat"),
                c + QStringLiteral("/Note.tmp"),
                c + QStringLiteral("/PresSegr.dat"),
                c + QStringLiteral("/Deleghe.dat"),
                c + QStringLiteral("/DelegEst.dat"),
                c + QStringLiteral("/Grassetto.tmp"),
                c + QStringLiteral("/Verbale.TXT")};
        a.ImpostaFile(file);
        Elenco<Proprietario> proprietari;
        for (int i = 1; i <= kProprietari; ++i) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = QStringLiteral("Condomino %1/Contitolare %1").arg(i);
            p.Millesimi = QStringLiteral("%1,2500").arg(70 + i);
        }
        StatoAssemblea stato;
        stato.PercorsoODG = QStringLiteral("odg");
        a.Inizia(proprietari, stato);
    }

    // Empty when all is well, else what went wrong.
    std::string Esegui(const Atto& x) {
        AssembleaInCorso salvata(messaggi, QStringLiteral(","));
        if (x.guasto) {
            salvata.ImpostaFile(file);
            salvata.Ricarica();
            ProvaGuasti::Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
        }
        const int16_t statoPrima = a.Stato().Stato;
        std::string esito = Fai(x);
        ProvaGuasti::Imposta(std::nullopt);
        if (!esito.empty()) return esito;
        if (const QString r = a.ControllaRegole(); !r.isEmpty()) return "rule: " + r.toStdString();
        // "Avanti ..." taken: the next item starts with no vote and no notes.
        if (x.tipo == Tipo::Avanza && a.Stato().Stato == statoPrima + 1) {
            for (int i = 1; i <= a.n(); ++i)
                if (!a.Presente(i).Voto.Vuoto())
                    return "a vote kept after Avanza: " + std::to_string(i);
            if (!a.Note().isEmpty() || !a.NoteSalvate().isEmpty()) return "notes kept after Avanza";
        }
        if (x.guasto)
            if (const QString d = a.DifferenzaDa(salvata); !d.isEmpty())
                return "a failed act changed the meeting: " + d.toStdString();
        if (x.tipo == Tipo::Ricarica) {
            AssembleaInCorso riletta(messaggi, QStringLiteral(","));
            riletta.ImpostaFile(file);
            if (!riletta.Ricarica()) return "not read back";
            if (const QString d = riletta.DifferenzaDa(a); !d.isEmpty())
                return "read back differs: " + d.toStdString();
        }
        return {};
    }

  private:
    // Empty, or what an act left wrong that no rule of the meeting sees.
    std::string Fai(const Atto& x) {
        static const char* const esterni[] = {"Avv. Bruni", "avv. bruni", "Laura Conti",
                                              "Dott. Neri"};
        switch (x.tipo) {
        case Tipo::Arriva:
            a.Arriva(x.a);
            break;
        case Tipo::Esce:
            a.Esce(x.a);
            break;
        case Tipo::Delega:
            if (x.b >= 1 && x.b <= kProprietari)
                a.DaiDelega(x.a, {a.Presente(x.b).Nome.Pulito(), x.b});
            else if (x.b == 0)
                a.DaiDelega(x.a, {QString(), 1000 + x.c});
            else
                a.DaiDelega(x.a, {QString::fromUtf8(esterni[x.b - kProprietari - 1]), 0});
            break;
        case Tipo::Rinomina:
            a.RinominaPresente(x.a, x.c % 2 ? QStringLiteral("Contitolare %1").arg(x.a)
                                            : a.NomeRegistrato(x.a));
            break;
        case Tipo::Vota:
            a.Vota(x.a, (x.c % 4) ? 1 << (x.c % 4 - 1) : 0);
            break;
        case Tipo::VotaTutti:
            a.VotaTutti(1 << (x.c % 3), x.c % 2);
            break;
        case Tipo::Nomina:
            a.NominaUfficiale(x.c % 2, x.b % 3 ? std::optional(a.Presente(x.a).Nome.Pulito())
                                               : std::nullopt);
            break;
        case Tipo::Note:
            a.ImpostaNote(QString(x.b * 3, QLatin1Char('n')), x.c == 0);
            break;
        case Tipo::Detentori:
            a.AggiornaDetentori();
            break;
        case Tipo::Avanza: {
            AggiuntaVerbale v;
            v.record << QStringLiteral("voce %1").arg(a.Stato().Stato);
            v.grassetto << QStringLiteral("voce %1").arg(a.Stato().Stato);
            a.Avanza(v, static_cast<int16_t>(a.Stato().Stato + 1));
            break;
        }
        case Tipo::Gruppo: {
            // The presence-change window: acts, then kept or given back ("Annulla"): given
            // back, attendance, proxies and outside holders are those it opened on, whether
            // the step was taken or not.
            AssembleaInCorso::Passo passo(a);
            const AssembleaInCorso::CopiaPresenze copia = a.Copia();
            for (const Atto& d : x.dentro)
                Fai(d);
            if (x.c % 3 != 0) {
                passo.Chiudi();
                break;
            }
            a.Ripristina(copia);
            passo.Chiudi();
            const AssembleaInCorso::CopiaPresenze dopo = a.Copia();
            if (!(dopo.presenti == copia.presenti)) return "Annulla kept a presence";
            if (!(dopo.deleghe == copia.deleghe)) return "Annulla kept a proxy";
            if (!(dopo.esterni == copia.esterni)) return "Annulla kept an outside holder";
            break;
        }
        case Tipo::Ricarica:
            break;
        }
        return {};
    }

    QTemporaryDir cartella;
    MessaggiScriptati messaggi;
    FileDiLavoro file;
    AssembleaInCorso a{messaggi, QStringLiteral(",")};
};

// The index of the first act that goes wrong, with why; -1 when none does.
std::pair<int, std::string> PrimoErrore(const std::vector<Atto>& atti) {
    Corsa c;
    for (size_t k = 0; k < atti.size(); ++k)
        if (std::string e = c.Esegui(atti[k]); !e.empty()) return {static_cast<int>(k), e};
    return {-1, {}};
}

// Drops acts (halves, then quarters, ..., then one by one) while the run still goes wrong.
std::vector<Atto> Accorcia(std::vector<Atto> atti) {
    atti.resize(static_cast<size_t>(PrimoErrore(atti).first) + 1);
    for (size_t pezzo = atti.size() / 2; pezzo >= 1; pezzo /= 2) {
        for (size_t da = 0; da + pezzo <= atti.size();) {
            std::vector<Atto> prova = atti;
            prova.erase(prova.begin() + static_cast<std::ptrdiff_t>(da),
                        prova.begin() + static_cast<std::ptrdiff_t>(da + pezzo));
            if (PrimoErrore(prova).first >= 0)
                atti = std::move(prova);
            else
                da += pezzo;
        }
        if (pezzo == 1) break;
    }
    return atti;
}

TEST(AssembleaModello, SequenzeCasualiMantengonoLeRegole) {
    std::vector<unsigned> semi = {1, 2, 3};
    if (qEnvironmentVariableIsSet("ZELMORA_SEME"))
        semi = {static_cast<unsigned>(qEnvironmentVariableIntValue("ZELMORA_SEME"))};
    for (unsigned seme : semi) {
        std::mt19937 r(seme);
        std::vector<Atto> atti;
        for (int k = 0; k < 1500; ++k)
            atti.push_back(Casuale(r));
        const auto [dove, errore] = PrimoErrore(atti);
        if (dove < 0) continue;
        const std::vector<Atto> corta = Accorcia(atti);
        std::string testo;
        for (const Atto& x : corta)
            testo += "  " + Descrivi(x) + "\n";
        ADD_FAILURE() << "seed " << seme << ": act " << dove << ": " << errore
                      << "\nshortest sequence found (" << corta.size() << " acts):\n"
                      << testo << "its error: " << PrimoErrore(corta).second;
    }
}

} // namespace
