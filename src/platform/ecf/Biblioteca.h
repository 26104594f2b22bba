#pragma once
// How a driver library is declared once and comes out both as an interface and as a recording stand-in.
//
// A library is a list of its functions, one X(ret, Name, (params), (args)) per function, named exactly as the
// maker names it, parameters in the maker's order:
//   int / double for numbers, const QByteArray& for texts going in (Western code page bytes),
//   QByteArray& for a text buffer the library fills, int& / double& for numbers it hands back by reference.
// The result is int for a return code, QByteArray for a function whose result is the reply text itself.
// From that list ECF_INTERFACE makes the abstract class and ECF_GRAVADO a class that logs every call.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <tuple>
#include <type_traits>

namespace ecf {

// One call as the library received it; by-reference arguments as they went in.
struct Chamada {
    QString funcao;
    QVariantList argumentos;
    QString texto() const; // Funcao("abc", 12, 1.5) - bytes below 0x20 and above 0x7e as \xNN
};

// The log of the recording libraries and their scripted answers. One recorder may serve several libraries,
// so that a test sees every call of an operation in order.
class Gravador {
public:
    // Next answer of a function; answers queue up and are used once each. Without one, the default.
    void responde(const QString& funcao, const QVariant& retorno);
    void padrao(const QVariant& retorno) { padrao_ = retorno; }
    void padrao(const QString& funcao, const QVariant& retorno);
    // Value written back into the by-reference parameter at position (0-based) on the next call of funcao.
    void preenche(const QString& funcao, int posicao, const QVariant& valor);

    const QList<Chamada>& registro() const { return registro_; }
    QStringList chamadas() const; // the log as texts
    void limpa() { registro_.clear(); }

    template <typename R, typename... A> R chamada(const char* funcao, std::tuple<A...> args);

private:
    QVariant retornoDe(const QString& funcao);
    // A function that answers with a text gets an empty one unless a text was scripted for it, so that the
    // numeric default of the other functions never reads as a reply.
    static QByteArray respostaTexto(const QVariant& retorno);
    bool preenchimento(const QString& funcao, int posicao, QVariant* valor);
    void grava(Chamada c) { registro_.append(std::move(c)); }

    QList<Chamada> registro_;
    QList<QPair<QString, QVariant>> respostas_;
    QList<QPair<QString, QVariant>> padroes_;
    struct Preenche {
        QString funcao;
        int posicao;
        QVariant valor;
    };
    QList<Preenche> preenchimentos_;
    QVariant padrao_ = 0;
};

namespace detalhe {
template <typename T> QVariant comoVariante(const T& v) {
    if constexpr (std::is_same_v<T, QByteArray>)
        return QVariant(v);
    else
        return QVariant::fromValue(v);
}
} // namespace detalhe

template <typename R, typename... A> R Gravador::chamada(const char* funcao, std::tuple<A...> args) {
    const QString nome = QString::fromLatin1(funcao);
    Chamada c{nome, {}};
    std::apply(
        [&](auto&&... a) {
            (c.argumentos.append(detalhe::comoVariante(std::remove_cvref_t<decltype(a)>(a))), ...);
        },
        args);
    int posicao = 0;
    std::apply(
        [&](auto&&... a) {
            [[maybe_unused]] auto umPorUm = [&](auto&& x) {
                using T = decltype(x);
                using Base = std::remove_reference_t<T>;
                if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<Base>) {
                    QVariant v;
                    if (preenchimento(nome, posicao, &v)) x = v.template value<std::remove_cvref_t<T>>();
                }
                ++posicao;
            };
            (umPorUm(a), ...);
        },
        args);
    grava(std::move(c));
    if constexpr (std::is_same_v<R, QByteArray>)
        return respostaTexto(retornoDe(nome));
    else if constexpr (!std::is_void_v<R>)
        return retornoDe(nome).template value<R>();
}

} // namespace ecf

#define ECF_PARAMS_(...) __VA_ARGS__
#define ECF_DECLARA_VIRTUAL(ret, nome, params, args) virtual ret nome params = 0;
#define ECF_GRAVA(ret, nome, params, args)                                                                   \
    ret nome params override {                                                                               \
        return g_.chamada<ret>(#nome, std::forward_as_tuple args);                                           \
    }

// class Nome { virtual functions of LISTA };
#define ECF_INTERFACE(Nome, LISTA)                                                                           \
    class Nome {                                                                                             \
    public:                                                                                                  \
        virtual ~Nome() = default;                                                                           \
        LISTA(ECF_DECLARA_VIRTUAL)                                                                           \
    };

// class NomeGravado : Nome, logging into a Gravador.
#define ECF_GRAVADO(Nome, LISTA)                                                                             \
    class Nome##Gravado : public Nome {                                                                      \
    public:                                                                                                  \
        explicit Nome##Gravado(::ecf::Gravador& g) : g_(g) {}                                                \
        LISTA(ECF_GRAVA)                                                                                     \
                                                                                                             \
    private:                                                                                                 \
        ::ecf::Gravador& g_;                                                                                 \
    };
