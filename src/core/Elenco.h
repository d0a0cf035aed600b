#pragma once

#include <cstddef>
#include <vector>

// A record list as the whole program indexes it: element 0 is never used,
// elements 1..n hold the records in file order, so a position in the list is
// also the number written in the files (an owner's position, a proxy holder's code).
template <class T> class Elenco {
  public:
    Elenco() : v_(1) {}

    int n() const { return static_cast<int>(v_.size()) - 1; }
    bool Vuoto() const { return v_.size() <= 1; }

    T& operator[](int i) { return v_.at(static_cast<std::size_t>(i)); }
    const T& operator[](int i) const { return v_.at(static_cast<std::size_t>(i)); }

    // Only element 0 remains, and it is blank again.
    void Svuota() { v_.assign(1, T{}); }
    // Grows or shrinks to n elements, keeping those that stay.
    void Ridimensiona(int n) { v_.resize(static_cast<std::size_t>(n < 0 ? 0 : n) + 1); }
    T& Aggiungi(const T& elemento = T{}) {
        v_.push_back(elemento);
        return v_.back();
    }
    void Rimuovi(int i) { v_.erase(v_.begin() + i); }
    void Inserisci(int i, const T& elemento) { v_.insert(v_.begin() + i, elemento); }

    // Iterates over elements 1..n.
    auto begin() { return v_.begin() + 1; }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin() + 1; }
    auto end() const { return v_.end(); }

    bool operator==(const Elenco& o) const { return v_ == o.v_; }

  private:
    std::vector<T> v_;
};
