// The meeting in course tried as a model: random sequences of the secretary's acts over a
// dozen owners and an agenda of four items, with proxies, outside holders, failed writes and
// steps of several acts, "Avanti ..." through the items to the closing (then a new run over the
// same folder), "Manca", "Modifica" of the agenda during the voting, and the presence-change
// window given back ("Annulla"). After each act the rules must hold (checked here, apart from
// the meeting's own checker), a failed act must leave the meeting as saved, "Avanti ..." must
// move one item on with no vote and no notes (or be refused while a vote is missing), the
// agenda's items already voted must stay, a presence change given back must leave attendance,
// proxies and outside holders as they were, and the working folder read back must give the
// same meeting. Each seed runs the meeting in the room, mixed, or wholly by videoconference,
// whose attendees connect, move to the room, drop and come back. A failing sequence is
// shortened before it is printed, with its seed.
#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "CartellaDiProva.h"
#include "Supporto.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <cerrno>
#include <gtest/gtest.h>
#include <random>
#include <set>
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
    Ricarica,
    Manca,
    ModificaODG,
    Collega,
    Scollega
};

struct Atto {
    Tipo tipo = Tipo::Arriva;
    int a = 0, b = 0, c = 0;
    bool guasto = false;      // every write of the act fails (disk full)
    std::vector<Atto> dentro; // Gruppo: the acts of one step
};

std::string Descrivi(const Atto& x) {
    static const char* const nomi[] = {
        "Arriva",    "Esce",   "Delega", "Rinomina", "Vota",  "VotaTutti",   "Nomina",  "Note",
        "Detentori", "Avanti", "Gruppo", "Ricarica", "Manca", "ModificaODG", "Collega", "Scollega"};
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
    x.tipo = static_cast<Tipo>(tra(0, profondita > 0 ? 8 : 15));
    // "Avanti ..." more often than the rest: the runs reach the closing.
    if (profondita == 0 && tra(0, 5) == 0) x.tipo = Tipo::Avanza;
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
    explicit Corsa(Modalita modalita)
        : cartella(ModelloCartellaVeloce(QStringLiteral("zelmora-modello"))) {
        messaggi.accettaTutti = true;
        file = FileDiLavoroIn(cartella.path());
        a.ImpostaFile(file);
        for (int i = 1; i <= kProprietari; ++i) {
            Proprietario& p = proprietari.Aggiungi();
            p.Nome = QStringLiteral("Condomino %1/Contitolare %1").arg(i);
            p.Millesimi = QStringLiteral("%1,2500").arg(70 + i);
        }
        stato.PercorsoODG = QStringLiteral("odg");
        modo.modalita = modalita;
        modo.piattaforma = QStringLiteral("Piattaforma");
        modo.dataConsenso = QStringLiteral("01-12-2026");
        a.ImpostaSvolgimento(modo);
        a.Inizia(proprietari, stato);
        a.ImpostaODG(voci);
    }

    // Empty when all is well, else what went wrong.
    std::string Esegui(const Atto& x) {
        AssembleaInCorso salvata(messaggi, disco, QStringLiteral(","));
        if (x.guasto) {
            salvata.ImpostaFile(file);
            salvata.Ricarica();
            guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
        }
        std::string esito = Fai(x);
        guasti.Imposta(std::nullopt);
        if (!esito.empty()) return esito;
        if (std::string r = RegolaInfranta(); !r.empty()) return "rule: " + r;
        if (const QString r = a.ControllaRegole(); !r.isEmpty())
            return "the meeting's own check: " + r.toStdString();
        if (x.guasto)
            if (const QString d = a.DifferenzaDa(salvata); !d.isEmpty())
                return "a failed act changed the meeting: " + d.toStdString();
        AssembleaInCorso riletta(messaggi, disco, QStringLiteral(","));
        riletta.ImpostaFile(file);
        if (!riletta.Ricarica()) return "not read back";
        if (const QString d = riletta.DifferenzaDa(a); !d.isEmpty())
            return "read back differs: " + d.toStdString();
        return {};
    }

  private:
    // The meeting's rules, as this test reads them: nobody absent holds a vote or a proxy,
    // nobody represents himself, a represented owner has one proxy whose chain reaches someone
    // present in person or an outside holder through attendees who take part, and the outside
    // holders are numbered from 1001 in order. Empty when they hold.
    std::string RegolaInfranta() const {
        auto assente = [this](int i) {
            const int p = a.Presente(i).Presenza;
            return p == Assente || p == NonChiamato;
        };
        const Elenco<Delega>& deleghe = a.Deleghe();
        const int esterni = a.DelegatiEsterni().n();
        for (int k = 1; k <= esterni; ++k)
            if (a.DelegatiEsterni()[k].Numero != 1000 + k) return "outside holder numbered wrong";
        auto delegaDi = [&deleghe](int i) {
            int trovate = 0, delegato = 0;
            for (const Delega& d : deleghe)
                if (d.NumeroDelegante == i) {
                    ++trovate;
                    delegato = d.NumeroDelegato;
                }
            return std::pair(trovate, delegato);
        };
        for (const Delega& d : deleghe) {
            if (d.NumeroDelegante == d.NumeroDelegato) return "a proxy to himself";
            if (d.NumeroDelegato <= 1000 && (d.NumeroDelegato < 1 || d.NumeroDelegato > a.n()))
                return "a proxy to nobody";
            if (d.NumeroDelegato > 1000 + esterni) return "a proxy to an unknown outside holder";
        }
        for (int i = 1; i <= a.n(); ++i) {
            const Presente& p = a.Presente(i);
            const auto [quante, delegato] = delegaDi(i);
            const std::string chi = " (" + std::to_string(i) + ")";
            if (assente(i)) {
                if (!p.Voto.Vuoto()) return "absent with a vote" + chi;
                if (quante) return "absent with a proxy given" + chi;
                for (const Delega& d : deleghe)
                    if (d.NumeroDelegato == i) return "absent holding a proxy" + chi;
            } else if (p.Presenza == PresenteDiPersona) {
                if (quante) return "present in person with a proxy given" + chi;
            } else if (p.Presenza == Rappresentato) {
                if (quante != 1) return "represented without exactly one proxy" + chi;
                // Along the chain, to its end.
                std::set<int> visti{i};
                for (int c = delegato; c <= 1000;) {
                    if (visti.count(c)) return "proxies in a circle" + chi;
                    visti.insert(c);
                    if (assente(c)) return "represented by someone absent" + chi;
                    if (a.Presente(c).Presenza == PresenteDiPersona) break;
                    c = delegaDi(c).second;
                }
            } else {
                return "presence out of range" + chi;
            }
            // Connected only in person, dropped only absent, and nobody in a meeting in the room.
            const Collegamento c = a.CollegamentoDi(i);
            if (c != Collegamento::InSala && modo.InPresenza())
                return "connected in the room" + chi;
            if (c == Collegamento::Collegato && p.Presenza != PresenteDiPersona)
                return "connected without being present" + chi;
            if (c == Collegamento::Scollegato && p.Presenza != Assente)
                return "dropped without being absent" + chi;
        }
        return {};
    }

    // Someone taking part has not voted.
    bool MancaUnVoto() const {
        for (int i = 1; i <= a.n(); ++i) {
            const Presente& p = a.Presente(i);
            if ((p.Presenza == PresenteDiPersona || p.Presenza == Rappresentato) && p.Voto.Vuoto())
                return true;
        }
        return false;
    }

    // What the progression must be after "Avanti ..." from `statoPrima`: refused while a vote
    // is missing on an item being voted, else one item on with no vote and no notes left (or
    // the closing), the minutes grown.
    std::string ControllaAvanti(int16_t statoPrima, int statoVocePrima, bool manca,
                                qint64 verbalePrima, AssembleaInCorso::EsitoAvanti esito,
                                bool guasto) {
        using E = AssembleaInCorso::EsitoAvanti;
        const int n = voci.n();
        if (statoPrima < 1) return {};
        if (statoVocePrima == AssembleaInCorso::StatoVotazione && manca) {
            if (esito != E::VotiMancanti) return "Avanti without every vote";
            return a.Stato().Stato == statoPrima ? std::string() : "Avanti refused moved on";
        }
        if (guasto) return esito == E::NonPreso ? std::string() : "Avanti on a full disk taken";
        const int16_t atteso =
            statoPrima == n ? static_cast<int16_t>(-(n + 1)) : static_cast<int16_t>(statoPrima + 1);
        if (a.Stato().Stato != atteso)
            return "Avanti from " + std::to_string(statoPrima) + " went to " +
                   std::to_string(a.Stato().Stato);
        if (esito != (atteso < 0 ? E::Chiusa : E::ProssimaVoce)) return "Avanti answered wrong";
        // The next item starts clean; the closing hands the meeting to the editor as it is.
        if (atteso > 0) {
            for (int i = 1; i <= a.n(); ++i)
                if (!a.Presente(i).Voto.Vuoto())
                    return "a vote kept after Avanti: " + std::to_string(i);
            if (!a.Note().isEmpty() || !a.NoteSalvate().isEmpty()) return "notes kept after Avanti";
        }
        if (QFileInfo(file.VerbaleTXT).size() <= verbalePrima) return "minutes not grown";
        return {};
    }

    // The item's state as the buttons leave it: voted or not as the item says, "Manca" turning
    // a voted item into a postponed one and back.
    int StatoVoceAtteso() const {
        const int v = a.VoceInVotazione();
        if (v < 1 || v > a.VociODG().n()) return AssembleaInCorso::StatoNonSoggetta;
        return a.VociODG()[v].Votazione.Pulito() == QLatin1String("S")
                   ? AssembleaInCorso::StatoVotazione
                   : AssembleaInCorso::StatoNonSoggetta;
    }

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
            const int16_t statoPrima = a.Stato().Stato;
            if (statoPrima == 0) {
                // The roll call ends: the minutes opened, the meeting constituted.
                AggiuntaVerbale apertura;
                apertura.record << QStringLiteral("APERTURA");
                if (a.ApriVerbale(apertura, true) && a.Stato().Stato == 1) a.ImpostaODG(voci);
                statoVoce = StatoVoceAtteso();
                break;
            }
            if (statoPrima < 0) {
                // Closed: a new run over the folder the last one left.
                if (!a.Inizia(proprietari, stato)) break;
                QStringList sette = {"DelegEst.dat", "Deleghe.dat",  "Grassetto.tmp", "Note.tmp",
                                     "PresSegr.dat", "Presenti.dat", "Stato.dat"};
                // How the meeting is held goes with its folder.
                if (!modo.InPresenza()) sette.insert(3, QStringLiteral("Modalita.txt"));
                if (QDir(file.Cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name) != sette)
                    return "a new run did not start from an empty folder";
                if (a.Stato().Stato != 0 || a.n() != proprietari.n() || !a.Deleghe().Vuoto())
                    return "a new run did not start from the roll call";
                voci = VociIniziali();
                a.ImpostaODG(voci);
                return {};
            }
            const int statoVocePrima = a.StatoVoce();
            if (statoVocePrima != statoVoce) return "the item's state is not the buttons'";
            const qint64 verbalePrima = QFileInfo(file.VerbaleTXT).size();
            const bool manca = MancaUnVoto();
            const auto esito = a.Avanti(a.Note(), QTime(22, 30));
            std::string e =
                ControllaAvanti(statoPrima, statoVocePrima, manca, verbalePrima, esito, x.guasto);
            if (!e.empty()) return e;
            if (a.Stato().Stato != statoPrima) statoVoce = StatoVoceAtteso();
            if (a.StatoVoce() != statoVoce) return "the item's state after Avanti is wrong";
            break;
        }
        case Tipo::Manca: {
            a.CambiaQuorum();
            if (statoVoce != AssembleaInCorso::StatoNonSoggetta)
                statoVoce = statoVoce == AssembleaInCorso::StatoVotazione
                                ? AssembleaInCorso::StatoQuorumMancante
                                : AssembleaInCorso::StatoVotazione;
            if (a.StatoVoce() != statoVoce) return "Manca left the item's state wrong";
            break;
        }
        case Tipo::ModificaODG: {
            // The editor changes the item being voted and those after it, inserts before it,
            // adds and removes after it; now and then an edit the editor never makes (an item
            // already voted changed, or the agenda cut before the item being voted) is tried.
            const int v = a.VoceInVotazione();
            if (v < 1 || v > voci.n()) break;
            Elenco<VoceODG> nuove = voci;
            const bool lecita = x.c != 0 || v == 1;
            auto voce = [&](int k) {
                VoceODG r;
                r.Numero = QStringLiteral("%1)").arg(k);
                r.Testo = QStringLiteral("Nuovo punto %1.%2").arg(x.a).arg(x.b);
                r.Votazione = x.b % 2 ? QStringLiteral("S") : QStringLiteral("N");
                return r;
            };
            if (!lecita) {
                if (x.b % 2)
                    nuove[1].Testo = QStringLiteral("Cambiato dopo il voto");
                else
                    while (nuove.n() >= v)
                        nuove.Rimuovi(nuove.n());
            } else if (x.a % 4 == 0) {
                nuove[v] = voce(v); // the item being voted rewritten
            } else if (x.a % 4 == 1) {
                nuove.Inserisci(v, voce(v)); // an item before the one shown
            } else if (x.a % 4 == 2 && nuove.n() > v) {
                nuove.Rimuovi(nuove.n()); // the last, after the item being voted
            } else if (nuove.n() < 8) {
                nuove.Aggiungi(voce(nuove.n() + 1));
            }
            const Elenco<VoceODG> prima = a.VociODG();
            const bool presa = a.ModificaODG(nuove);
            if (presa != lecita) return lecita ? "an editor's change refused" : "a change allowed";
            if (!presa) {
                if (!(a.VociODG() == prima)) return "a refused change kept";
                break;
            }
            for (int k = 1; k < v; ++k)
                if (!(a.VociODG()[k] == prima[k])) return "an item already voted changed";
            if (!(a.VociODG() == nuove)) return "the agenda is not the editor's";
            voci = nuove;
            statoVoce = StatoVoceAtteso();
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
        case Tipo::Collega: {
            const int prima = a.Presente(x.a).Presenza;
            const bool preso = a.ImpostaCollegamento(x.a, x.c % 2);
            if (modo.InPresenza() || prima == Rappresentato) {
                if (preso) return "a connection taken in the room or for one represented";
            } else if (preso && !x.guasto &&
                       (a.Presente(x.a).Presenza != PresenteDiPersona ||
                        (a.CollegamentoDi(x.a) == Collegamento::Collegato) != (x.c % 2 == 1))) {
                return "the roll call's column not applied";
            }
            break;
        }
        case Tipo::Scollega: {
            // A drop, or (odd) a reconnection: its sentence in the notes.
            const bool ricollega = x.c % 2;
            const Collegamento prima = a.CollegamentoDi(x.a);
            const QString note = a.Note();
            const bool preso = ricollega ? a.Ricollega(x.a, QStringLiteral("21:40"))
                                         : a.Scollega(x.a, QStringLiteral("21:40"));
            const Collegamento atteso =
                ricollega ? Collegamento::Scollegato : Collegamento::Collegato;
            if (prima != atteso) {
                if (preso) return "a drop or reconnection of one not connected or not dropped";
                break;
            }
            if (x.guasto) break;
            if (!preso) return "a drop or reconnection refused";
            const QString frase =
                ricollega ? QStringLiteral("si ricollega ") : QStringLiteral("si scollega ");
            if (!a.Note().startsWith(note) ||
                !a.Note().contains(QStringLiteral("Alle ore 21:40 ") + frase +
                                   a.Presente(x.a).Nome.Pulito()))
                return "the sentence of a drop or reconnection is not in the notes";
            if (a.Presente(x.a).Presenza != (ricollega ? PresenteDiPersona : Assente))
                return "a drop or reconnection left the presence wrong";
            break;
        }
        }
        return {};
    }

    static Elenco<VoceODG> VociIniziali() {
        Elenco<VoceODG> voci;
        for (const char* v : {"S", "N", "S", "S"}) {
            VoceODG& voce = voci.Aggiungi();
            voce.Numero = QStringLiteral("%1)").arg(voci.n());
            voce.Testo = QStringLiteral("Punto %1").arg(voci.n());
            voce.Votazione = QString::fromLatin1(v);
        }
        return voci;
    }

    QTemporaryDir cartella;
    MessaggiScriptati messaggi;
    ProvaGuasti guasti;
    Disco disco{&guasti};
    FileDiLavoro file;
    Elenco<Proprietario> proprietari;
    StatoAssemblea stato;
    ModalitaAssemblea modo;
    Elenco<VoceODG> voci = VociIniziali();
    int statoVoce = AssembleaInCorso::StatoNonSoggetta;
    AssembleaInCorso a{messaggi, disco, QStringLiteral(",")};
};

// The index of the first act that goes wrong, with why; -1 when none does.
std::pair<int, std::string> PrimoErrore(const std::vector<Atto>& atti, Modalita modalita) {
    Corsa c(modalita);
    for (size_t k = 0; k < atti.size(); ++k)
        if (std::string e = c.Esegui(atti[k]); !e.empty()) return {static_cast<int>(k), e};
    return {-1, {}};
}

// Drops acts (halves, then quarters, ..., then one by one) while the run still goes wrong.
std::vector<Atto> Accorcia(std::vector<Atto> atti, Modalita m) {
    atti.resize(static_cast<size_t>(PrimoErrore(atti, m).first) + 1);
    for (size_t pezzo = atti.size() / 2; pezzo >= 1; pezzo /= 2) {
        for (size_t da = 0; da + pezzo <= atti.size();) {
            std::vector<Atto> prova = atti;
            prova.erase(prova.begin() + static_cast<std::ptrdiff_t>(da),
                        prova.begin() + static_cast<std::ptrdiff_t>(da + pezzo));
            if (PrimoErrore(prova, m).first >= 0)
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
        const Modalita m = static_cast<Modalita>(seme % 3);
        const auto [dove, errore] = PrimoErrore(atti, m);
        if (dove < 0) continue;
        const std::vector<Atto> corta = Accorcia(atti, m);
        std::string testo;
        for (const Atto& x : corta)
            testo += "  " + Descrivi(x) + "\n";
        ADD_FAILURE() << "seed " << seme << " (" << NomeModalita(m).toStdString() << "): act "
                      << dove << ": " << errore << "\nshortest sequence found (" << corta.size()
                      << " acts):\n"
                      << testo << "its error: " << PrimoErrore(corta, m).second;
    }
}

} // namespace
