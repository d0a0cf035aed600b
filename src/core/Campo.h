#pragma once

#include <QString>

QString PulisciStringa(const QString& testo);

// A fixed-width text field of a record: always exactly N characters in memory.
// A value too long is cut, a short one is padded with blanks; a field never
// assigned holds N NULs (kept as an empty string until someone looks).
template <int N> class Campo {
  public:
    static constexpr int Larghezza = N;

    Campo() = default;
    Campo(const QString& s) { Assegna(s); }
    Campo(const char* s) { Assegna(QString::fromUtf8(s)); }
    Campo& operator=(const QString& s) {
        Assegna(s);
        return *this;
    }
    Campo& operator=(const char* s) {
        Assegna(QString::fromUtf8(s));
        return *this;
    }

    // The raw N characters, padding and NULs included.
    QString Grezzo() const { return t_.isNull() ? QString(N, QChar(0)) : t_; }
    // The value as every user of the field sees it: passed through PulisciStringa.
    QString Pulito() const { return t_.isNull() ? QString() : PulisciStringa(t_); }
    bool Vuoto() const { return Pulito().isEmpty(); }

    // Sets the N characters as read from a file, without padding rules.
    void ImpostaGrezzo(const QString& s) {
        t_ = s.left(N);
        if (t_.size() < N) t_.append(QString(N - t_.size(), QChar(0)));
    }

    bool operator==(const Campo& o) const { return Grezzo() == o.Grezzo(); }

  private:
    void Assegna(const QString& s) {
        t_ = s.left(N);
        if (t_.size() < N) t_.append(QString(N - t_.size(), QChar(' ')));
    }
    QString t_;
};
