#include "ValidacLancamentos.h"

#include "Validac.h"
#include "ValidacCalculos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Storage.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace core {

namespace lancamentos {

using rtl::Currency;

enum class Operacao { Inclusao, Alteracao, Exclusao };

Operacao operacaoDe(const QString& texto) {
    if (texto == QLatin1String("INCLUSAO")) return Operacao::Inclusao;
    if (texto == QLatin1String("ALTERACAO")) return Operacao::Alteracao;
    if (texto == QLatin1String("EXCLUSAO")) return Operacao::Exclusao;
    throw Exception(QStringLiteral("Operação de lançamento inválida: \"%1\".").arg(texto));
}

void abreTabela(bde::Table& t) {
    if (!t.Active()) t.Open();
}

Currency valorDe(const bde::Table& t, const QString& campo) {
    return Currency::fromDouble(t.FieldByName(campo).AsFloat());
}

void gravaValor(bde::Table& t, const QString& campo, Currency v) {
    t.FieldByName(campo).SetAsFloat(v.toDouble());
}

void preenche(bde::Table& t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    for (const auto& [nome, valor] : campos)
        t.FieldByName(QLatin1String(nome)).SetValue(valor);
}

QString textoDe(const bde::Table& t, const QString& campo) {
    return t.FieldByName(campo).AsString();
}

// The parameters row: the single row of PARAMETR, wherever the caller left the cursor.
QString parametro(bde::Table& parametros, const QString& campo) {
    abreTabela(parametros);
    parametros.CheckBrowseMode();
    if (parametros.IsEmpty()) return {};
    return textoDe(parametros, campo);
}

// true: the amount goes to CREDITO (money in); false: to DEBITO.
bool entraComoCredito(const QString& debCre, bde::Table& parametros, const QString& campoDebito,
                      const QString& campoCredito) {
    if (debCre == QStringLiteral("Débito"))
        return parametro(parametros, campoDebito) != QStringLiteral("Saída");
    return parametro(parametros, campoCredito) == QLatin1String("Entrada");
}

QString debCreDaConta(bde::Table& planoContas, const QString& conta) {
    abreTabela(planoContas);
    planoContas.SetIndexFieldNames(QStringLiteral("CODIGO"));
    // A blank account can only come from the parameters: the message says where it is chosen.
    if (conta.trimmed().isEmpty())
        throw Exception(
            QStringLiteral("Conta do caixa não informada. Escolha-a em Utilitários, Parâmetros do "
                           "Sistema: \"Cta.Caixa\" de \"Venda Balcão\" ou \"Conta Caixa\" de "
                           "\"Vendas\"."));
    if (!planoContas.FindKey({conta}))
        throw Exception(QStringLiteral("Conta %1 não cadastrada no Plano de Contas.").arg(conta));
    return textoDe(planoContas, QStringLiteral("DEB_CRE"));
}

bool creditoNoCaixa(bde::Table& planoContas, bde::Table& parametros, const QString& conta) {
    return entraComoCredito(debCreDaConta(planoContas, conta), parametros, QStringLiteral("CAIX_DEBI"),
                            QStringLiteral("CAIX_CRED"));
}

// Where a posting's amount goes: by the document's own direction when it gives one, else by the account.
bool creditoDoLancamento(bde::Table& planoContas, bde::Table& parametros, const QString& conta,
                         std::optional<Sentido> sentido) {
    if (!sentido) return creditoNoCaixa(planoContas, parametros, conta);
    debCreDaConta(planoContas, conta); // the account must still be registered
    return *sentido == Sentido::Entrada;
}

bool creditoNoBanco(bde::Table& operacoes, bde::Table& parametros, const QString& codigo) {
    abreTabela(operacoes);
    operacoes.SetIndexFieldNames(QStringLiteral("CODIGO"));
    if (!operacoes.FindKey({codigo}))
        throw Exception(QStringLiteral("Operação bancária %1 não cadastrada.").arg(codigo));
    return entraComoCredito(textoDe(operacoes, QStringLiteral("DEBI_CRED")), parametros,
                            QStringLiteral("OPER_DEBI"), QStringLiteral("OPER_CRED"));
}

// One series of day rows with a running balance: the rows whose leading key fields hold `chave`, in the
// order of those fields and the date, restricted to one book where the table keeps two.
struct Serie {
    QStringList campos; // leading key fields of the series ({} for the cash book)
    QVariantList chave; // their values
    QString campoData;
    QString campoMais, campoMenos; // balance := previous + mais - menos
    bool temLivro = false;         // AUXILIAR tells the books apart
    QString livro;                 // blank for the main book
    Currency inicial;              // the balance before the series' first row

    // Orders the table by the series and takes the key as the table stores it (no trailing blanks, cut to
    // the field's width), so a key typed with a blank still finds its rows.
    void ordena(bde::Table& t) {
        calculos::emOrdem(t, (campos + QStringList{campoData}).join(QLatin1Char(';')));
        for (int i = 0; i < campos.size(); ++i) {
            const int largura = t.FieldByName(campos[i]).Size();
            const QString v = TiraBrancosDireita(chave[i].toString());
            chave[i] = largura > 0 ? v.left(largura) : v;
        }
    }
    bool naSerie(const bde::Table& t) const {
        for (int i = 0; i < campos.size(); ++i)
            if (textoDe(t, campos[i]) != chave[i].toString()) return false;
        return true;
    }
    bool doLivro(const bde::Table& t) const {
        return !temLivro || textoDe(t, QStringLiteral("AUXILIAR")) == livro;
    }
    QDate dia(const bde::Table& t) const { return t.FieldByName(campoData).AsDate(); }
    // Positions at the series' first row on or after the day (or elsewhere when there is none).
    void procura(bde::Table& t, const QDate& d) const { t.FindNearest(chave + QVariantList{d}); }

    // The book's row of the day; the cursor stands on it when found.
    bool achaDia(bde::Table& t, const QDate& d) const {
        // Without books the first row of the key is the one: a single search, found or not.
        if (!temLivro) return t.FindKey(chave + QVariantList{d});
        for (procura(t, d); !t.Eof() && naSerie(t) && dia(t) == d; t.Next())
            if (doLivro(t)) return true;
        return false;
    }

    // True for a row of an earlier series in the order (its leading key sorts before this one's).
    bool antesDaSerie(const bde::Table& t) const {
        for (int i = 0; i < campos.size(); ++i) {
            const QString v = textoDe(t, campos[i]), k = chave[i].toString();
            if (v != k) return v < k;
        }
        return false;
    }

    // The SALDO of the book's last row before the day, or the opening balance. `recuos`: the rows walked
    // back from the day's search, or -1 without a search (an empty table). `noDia`: the cursor stands on the
    // day's first row (just found by its key and posted), where the search would land.
    Currency saldoAntes(bde::Table& t, const QDate& d, int* recuos = nullptr, bool noDia = false) const {
        int voltas = -1;
        const auto volta = [&](Currency saldo) {
            if (recuos) *recuos = voltas;
            return saldo;
        };
        if (t.IsEmpty()) return volta(inicial);
        if (noDia && !temLivro && naSerie(t) && dia(t) == d) {
            voltas = 0;
        } else {
            procura(t, d);
            // The search that ended on the last row with nothing on or after the day is searched again.
            voltas = t.Eof() ? -1 : 0;
        }
        for (;;) {
            if (antesDaSerie(t)) return volta(inicial);
            if (naSerie(t) && dia(t) < d && doLivro(t)) return volta(valorDe(t, QStringLiteral("SALDO")));
            t.Prior();
            if (t.Bof()) return volta(inicial); // Prior stayed on the first row, already seen
            if (voltas >= 0) ++voltas;
        }
    }

    // Rewrites the running balance of the book's rows from the day on; `noDia` as for saldoAntes.
    void carrega(bde::Table& t, const QDate& desde, bool noDia = false) const {
        int recuos = -1;
        Currency saldo = saldoAntes(t, desde, &recuos, noDia);
        t.DisableControls();
        struct Religa {
            bde::Table& t;
            ~Religa() { t.EnableControls(); }
        } religa{t};
        // Back to where the day's search stood over the rows just passed, which the cursor still holds.
        if (recuos < 0)
            procura(t, desde);
        else
            for (; recuos > 0; --recuos)
                t.Next();
        for (; !t.Eof() && naSerie(t); t.Next()) {
            if (dia(t) < desde) break; // no row on or after the day: the search stopped on the last
            if (!doLivro(t)) continue;
            saldo += valorDe(t, campoMais) - valorDe(t, campoMenos);
            if (valorDe(t, QStringLiteral("SALDO")) != saldo) {
                t.Edit();
                gravaValor(t, QStringLiteral("SALDO"), saldo);
                t.Post();
            }
        }
    }
};

// Adds a signed amount into the day's row of the series (CREDITO or DEBITO), appending the row when a
// posting finds none; a take-back that finds no row changes nothing. Then carries the balances.
void lancaNoDia(bde::Table& t, const Serie& s, const QDate& d, Currency valor, bool credito, bool retira) {
    const QString campo = credito ? s.campoMais : s.campoMenos;
    if (s.achaDia(t, d)) {
        t.Edit();
        gravaValor(t, campo, valorDe(t, campo) + (retira ? -valor : valor));
        gravaValor(t, QStringLiteral("SALDO"), valorDe(t, s.campoMais) - valorDe(t, s.campoMenos));
        t.Post();
    } else if (!retira) {
        t.Append();
        for (int i = 0; i < s.campos.size(); ++i)
            t.FieldByName(s.campos[i]).SetValue(s.chave[i]);
        t.FieldByName(s.campoData).SetAsDate(d);
        if (s.temLivro && !s.livro.isEmpty()) t.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(s.livro);
        gravaValor(t, campo, valor);
        gravaValor(t, QStringLiteral("SALDO"), credito ? valor : -valor);
        t.Post();
    } else {
        return;
    }
    s.carrega(t, d, true);
}

// Runs a posting in one transaction on the tables' database; on failure the tables drop what they were
// editing, so no half-filled row is left for the caller to post. The routines pick their rows themselves
// (by key, book and account), so a filter the caller left on a shared dataset is set aside meanwhile: a
// row it hides would otherwise be written a second time.
// `doChamador`: the caller's transaction is undone whole on any failure, so the posting needs no savepoint.
template <typename F>
void numaTransacao(std::initializer_list<bde::Table*> tabelas, F&& lancamento, bool doChamador = false) {
    std::vector<std::pair<bde::Table*, bool>> filtradas;
    for (bde::Table* t : tabelas) {
        abreTabela(*t);
        t->CheckBrowseMode();
        if (t->Filtered()) {
            filtradas.emplace_back(t, true);
            t->SetFiltered(false);
        }
    }
    auto refiltra = [&] {
        for (auto& [t, ligado] : filtradas)
            t->SetFiltered(ligado);
    };
    try {
        bde::Database& db = *(*tabelas.begin())->database();
        std::optional<bde::Transaction> tr;
        if (!doChamador || db.transactionDepth() == 0) tr.emplace(db);
        lancamento();
        if (tr) tr->commit();
    } catch (...) {
        for (bde::Table* t : tabelas) {
            try {
                t->Cancel();
                t->Refresh();
            } catch (...) {
                // The first error is the one to report.
            }
        }
        refiltra();
        throw;
    }
    refiltra();
}

Serie serieDoCaixa(const bde::Table& saldos, const QString& livro) {
    Serie s;
    s.campoData = QStringLiteral("DT_CAIXA");
    s.campoMais = QStringLiteral("CREDITO");
    s.campoMenos = QStringLiteral("DEBITO");
    s.temLivro = saldos.FindField(QStringLiteral("AUXILIAR")) != nullptr;
    s.livro = livro;
    return s;
}

void saldoDoCaixa(const QString& operacao, const QString& conta, const QString& contaAnterior,
                  const QDate& data, const QDate& dataAnterior, Currency valor, Currency valorAnterior,
                  const QString& livro, bde::Table& planoContas, bde::Table& parametros, bde::Table& saldos,
                  std::optional<Sentido> sentido) {
    const Operacao op = operacaoDe(operacao);
    numaTransacao({&saldos, &planoContas}, [&] {
        Serie s = serieDoCaixa(saldos, livro);
        s.ordena(saldos);
        if (op == Operacao::Alteracao)
            lancaNoDia(saldos, s, dataAnterior, valorAnterior,
                       creditoDoLancamento(planoContas, parametros, contaAnterior, sentido), true);
        lancaNoDia(saldos, s, data, valor, creditoDoLancamento(planoContas, parametros, conta, sentido),
                   op == Operacao::Exclusao);
    });
}

// The same with the natures ("Débito" or another text) given by the caller instead of read from the plan.
void saldoPorNatureza(const QString& operacao, const QString& natureza, const QString& naturezaAnterior,
                      const QDate& data, const QDate& dataAnterior, Currency valor, Currency valorAnterior,
                      bde::Table& parametros, bde::Table& saldos) {
    const Operacao op = operacaoDe(operacao);
    auto credito = [&parametros](const QString& n) {
        return entraComoCredito(n, parametros, QStringLiteral("CAIX_DEBI"), QStringLiteral("CAIX_CRED"));
    };
    numaTransacao({&saldos}, [&] {
        Serie s = serieDoCaixa(saldos, QString());
        s.ordena(saldos);
        if (op == Operacao::Alteracao)
            lancaNoDia(saldos, s, dataAnterior, valorAnterior, credito(naturezaAnterior), true);
        lancaNoDia(saldos, s, data, valor, credito(natureza), op == Operacao::Exclusao);
    });
}

Serie serieDoBanco(const QString& banco, const QString& agencia, const QString& conta) {
    Serie s;
    s.campos = {QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CTA_CORR")};
    s.chave = {banco, agencia, conta};
    s.campoData = QStringLiteral("DT_SALDO");
    s.campoMais = QStringLiteral("CREDITO");
    s.campoMenos = QStringLiteral("DEBITO");
    return s;
}

// Finds the movement row of a control number (of one book where the table keeps two).
bool achaMovimento(bde::Table& movimento, int controle, const std::optional<QString>& livro) {
    movimento.SetIndexFieldNames(QStringLiteral("CTRL_LCTS"));
    if (!livro) return movimento.Locate(QStringLiteral("CTRL_LCTS"), {controle});
    return movimento.Locate(QStringLiteral("CTRL_LCTS;AUXILIAR"),
                            {controle, livro->isEmpty() ? QVariant() : QVariant(*livro)});
}

// Positions on the row to write (a new one stamped with today's register), or deletes it; false when
// there is nothing more to write.
bool preparaMovimento(bde::Table& movimento, Operacao op, int controle, const std::optional<QString>& livro) {
    if (achaMovimento(movimento, controle, livro)) {
        if (op == Operacao::Exclusao) {
            movimento.Delete();
            return false;
        }
        movimento.Edit();
        return true;
    }
    if (op == Operacao::Exclusao) return false;
    const QDate hoje = win::Clock::today();
    const QString reg = ProximoReg(movimento, rtl::DateToStr(hoje));
    movimento.Append();
    movimento.FieldByName(QStringLiteral("DATAMOV")).SetAsDate(hoje);
    movimento.FieldByName(QStringLiteral("REG")).SetAsString(reg);
    return true;
}

// The nature of a direction under the parameters (the main form's row when the caller has none at hand).
QString naturezaDe(Sentido sentido, bde::Table* parametros) {
    const QString credito = QStringLiteral("Crédito"), debito = QStringLiteral("Débito");
    if (!parametros) return sentido == Sentido::Entrada ? credito : debito;
    auto entra = [parametros](const QString& n) {
        return entraComoCredito(n, *parametros, QStringLiteral("CAIX_DEBI"), QStringLiteral("CAIX_CRED"));
    };
    const bool queroEntrada = sentido == Sentido::Entrada;
    if (entra(credito) == queroEntrada) return credito;
    if (entra(debito) == queroEntrada) return debito;
    return queroEntrada ? credito : debito; // parameters that make both natures go one way
}

void movimentoDoCaixa(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                      const QDate& data, const QString& moeda, const QString& historico,
                      const QString& complemento, const QString& conta, const QString& operacao,
                      const QString& livro, Currency valor, int mes, int ano, int controle,
                      std::optional<Sentido> sentido, bde::Table* parametros) {
    const Operacao op = operacaoDe(operacao);
    numaTransacao({&movimento, &planoContas}, [&] {
        const bool temLivro = movimento.FindField(QStringLiteral("AUXILIAR")) != nullptr;
        // The account is checked before anything is written.
        QString debCre = op == Operacao::Exclusao ? QString() : debCreDaConta(planoContas, conta);
        if (sentido && op != Operacao::Exclusao) debCre = naturezaDe(*sentido, parametros);
        if (!preparaMovimento(movimento, op, controle, temLivro ? std::optional(livro) : std::nullopt))
            return;
        preenche(movimento, {{"DOCUMENTO", documento},
                             {"DATA", data},
                             {"MOEDA", moeda},
                             {"DEB_CRE", debCre},
                             {"HISTORIC", historico},
                             {"COMP_HIS", complemento},
                             {"VALOR", valor.toDouble()},
                             {"CONTA", conta},
                             {"MES_FG", mes},
                             {"ANO_FG", ano},
                             {"CTRL_LCTS", controle}});
        if (temLivro && !livro.isEmpty()) preenche(movimento, {{"AUXILIAR", livro}});
        movimento.Post();
    });
}

// ---- stock

struct RegrasDeEstoque {
    QString campoSaldo = QStringLiteral("SALDO_ATU");
    bool moveSaldo = true;
    bool marcaDias = true;                   // AUXILIAR written at all
    QString marcaNova = QStringLiteral("S"); // on a new day row
    bool remarcaExistente = true;            // an existing day row gets "S" again
    VendaNoEstoque venda;
};

// A new day row of the product, its quantities counting from 0.
void abreDiaNovo(bde::Table& dias, const QString& produto, const QDate& data, const RegrasDeEstoque& r) {
    dias.Append();
    dias.FieldByName(QStringLiteral("DATA")).SetAsDate(data);
    dias.FieldByName(QStringLiteral("PRODUTO")).SetAsString(produto);
    if (r.marcaDias) dias.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(r.marcaNova);
    gravaValor(dias, QStringLiteral("ENTRADA"), Currency());
    gravaValor(dias, QStringLiteral("SAIDA"), Currency());
}

// The day row the cursor stands on, put into edit.
void editaDia(bde::Table& dias, const RegrasDeEstoque& r) {
    dias.Edit();
    if (r.marcaDias && r.remarcaExistente)
        dias.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(QStringLiteral("S"));
}

// The product's last two day rows, latest first, as the walk in the day order would see them.
struct DiaDoProduto {
    qint64 id = 0;
    QDate dia;
    Currency saldo, entrada, saida;
};

bool ehMvtoprod(const bde::Table& dias) {
    return dias.TableName()
               .section(QLatin1Char('.'), 0, 0)
               .compare(QLatin1String("MVTOPROD"), Qt::CaseInsensitive) == 0;
}

// The read of a product's last two day rows in the table `tabela` of the file.
QString textoUltimosDias(const QString& tabela) {
    return QStringLiteral("SELECT _rowid_, \"DATA\", \"SALDO\", \"ENTRADA\", \"SAIDA\" FROM \"%1\" WHERE "
                          "\"PRODUTO\" = ? ORDER BY \"PRODUTO\" DESC, \"DATA\" DESC, _rowid_ DESC LIMIT 2")
        .arg(tabela);
}

// The same text kept for the table it was last made for: the postings without a screen's statements (a
// nota's items, one after another) read the same table each time.
const QString& textoUltimosDiasGuardado(const QString& tabela) {
    thread_local QString feitoPara;
    thread_local QString texto;
    if (texto.isEmpty() || feitoPara != tabela) {
        texto = textoUltimosDias(tabela);
        feitoPara = tabela;
    }
    return texto;
}

// Reads them, the product's key `chave` as stored; false when a stored date cannot be read.
bool leUltimosDias(bde::Database& db, const QString& sql, const bde::Table& dias, const QVariant& chave,
                   std::vector<DiaDoProduto>& ultimos) {
    const bde::FieldDef& defData = dias.FieldByName(QStringLiteral("DATA")).def();
    const bde::FieldDef& defSaldo = dias.FieldByName(QStringLiteral("SALDO")).def();
    const auto valor = [&defSaldo](sqlite3_stmt* st, int i) {
        return Currency::fromDouble(bde::fromStorage(defSaldo, bde::Database::nativeValue(st, i)).toDouble());
    };
    bool lido = true;
    db.runRows(db.native(sql).get(), {chave}, [&](sqlite3_stmt* st) {
        DiaDoProduto d;
        d.id = sqlite3_column_int64(st, 0);
        const QVariant dia = bde::Database::nativeValue(st, 1);
        d.dia = bde::fromStorage(defData, dia).toDate();
        if (!dia.isNull() && !d.dia.isValid()) lido = false;
        d.saldo = valor(st, 2);
        d.entrada = valor(st, 3);
        d.saida = valor(st, 4);
        ultimos.push_back(d);
    });
    return lido;
}

// Where a day stands among the product's last two rows: a new latest day (the balance before it is the last
// row's), the latest day's only row (the balance before it is the row just before), or elsewhere, where the
// walk must decide (a later day, two rows of the day).
struct LugarDoDia {
    enum Lugar { Novo, Ultimo, Andar } lugar = Andar;
    Currency base;
};

LugarDoDia lugarDoDia(const std::vector<DiaDoProduto>& ultimos, const QDate& data, Currency inicial) {
    // A row without a date stands before every dated one, as in the day order.
    const auto antes = [&](const DiaDoProduto& d) { return !d.dia.isValid() || d.dia < data; };
    if (ultimos.empty() || antes(ultimos[0]))
        return {LugarDoDia::Novo, ultimos.empty() ? inicial : ultimos[0].saldo};
    if (ultimos[0].dia != data || (ultimos.size() > 1 && !antes(ultimos[1]))) return {};
    return {LugarDoDia::Ultimo, ultimos.size() > 1 ? ultimos[1].saldo : inicial};
}

// The usual case, a day that is the product's latest (its row the last one, or none yet): the balance
// before it is the row just before, and no later row carries it. One read of the product's last two rows
// tells, then the day row is posted through the cursor with its running balance. False, having written
// nothing, where the walk must decide: a later day, two rows of the day, a date not read, another engine.
bool lancaNoUltimoDia(bde::Table& dias, const QString& produto, const QString& chave, const QDate& data,
                      Currency inicial, const QString& campo, Currency movido, const RegrasDeEstoque& r) {
    bde::Database& db = *dias.database();
    if (db.engine() != bde::Engine::SQLite || !data.isValid() || !ehMvtoprod(dias)) return false;
    const QString tabela = db.physicalName(QStringLiteral("MVTOPROD"));
    if (tabela.isEmpty()) return false;
    std::vector<DiaDoProduto> ultimos;
    if (!leUltimosDias(db, textoUltimosDiasGuardado(tabela), dias,
                       bde::toStorage(dias.FieldByName(QStringLiteral("PRODUTO")).def(), chave), ultimos))
        return false;
    const LugarDoDia lugar = lugarDoDia(ultimos, data, inicial);
    if (lugar.lugar == LugarDoDia::Andar) return false;
    if (lugar.lugar == LugarDoDia::Novo) {
        abreDiaNovo(dias, produto, data, r);
    } else {
        if (!dias.GotoRowId(ultimos[0].id)) return false;
        editaDia(dias, r);
    }
    gravaValor(dias, campo, valorDe(dias, campo) + movido);
    gravaValor(dias, QStringLiteral("SALDO"),
               lugar.base + valorDe(dias, QStringLiteral("ENTRADA")) -
                   valorDe(dias, QStringLiteral("SAIDA")));
    dias.Post();
    return true;
}

// The products' writes as this transaction holds them (SQLite, inside a write transaction); nothing else.
// `fisico`: the table's name in the file, when the caller has it.
std::optional<bde::Database::TableWrites> escritasDosProdutos(bde::Table& produtos,
                                                              const QString& fisico = {}) {
    bde::Database& db = *produtos.database();
    return db.tableWritesHeld(fisico.isEmpty() ? db.physicalName(produtos.def().name) : fisico);
}

// The row the screen's search just read, taken as it stands instead of read again. Safe when nothing has
// written the products since the screen's last posting: no other workstation committed (the other
// connections' data version, asked under this transaction's write lock, is the one that posting saw under
// its own, and it only moves forward), and no cursor and no SQL of this program wrote the table or rolled
// anything back. The search came after that posting, so its row is the one stored now, and the lock keeps
// it so until the commit.
bool produtoLidoVale(bde::Table& produtos, const QString& produto, const VendaNoEstoque& venda,
                     const QString& fisico = {}) {
    const bde::Table* lido = venda.produtoLido;
    const EstoqueDaTela* tela = venda.tela;
    if (!lido || !tela || !tela->valido || tela->banco != produtos.database() || !lido->Active() ||
        lido->IsEmpty() || lido->State() != bde::DataSetState::Browse)
        return false;
    const std::optional<bde::Database::TableWrites> agora = escritasDosProdutos(produtos, fisico);
    if (!agora || agora->other != tela->outrasEscritas || agora->table != tela->escritasDosProdutos ||
        agora->outside != tela->versaoDeFora)
        return false;
    return lido->FieldByName(QStringLiteral("CODIGO")).AsString() == produto;
}

bool tomaProdutoLido(bde::Table& produtos, const QString& produto, const VendaNoEstoque& venda) {
    return produtoLidoVale(produtos, produto, venda) && produtos.TakeRowOf(*venda.produtoLido, true);
}

// What the next posting of the screen compares with: the products' writes once this one is done.
void anotaEscritas(bde::Table& produtos, EstoqueDaTela* tela, const QString& fisico = {}) {
    if (!tela) return;
    const std::optional<bde::Database::TableWrites> w = escritasDosProdutos(produtos, fisico);
    tela->valido = w.has_value();
    if (!w) return;
    tela->banco = produtos.database();
    tela->outrasEscritas = w->other;
    tela->escritasDosProdutos = w->table;
    tela->versaoDeFora = w->outside;
}

// The statements of a screen's postings for its tables, their texts made once; null where the day rows are
// not the products' own or the file lacks one of the tables.
const EstoqueDaTela::Comandos* comandosDaTela(EstoqueDaTela& tela, bde::Database& db, const bde::Table& dias,
                                              const bde::Table& produtos, const QString& campoSaldo) {
    EstoqueDaTela::Comandos& c = tela.comandos;
    if (c.banco == &db && c.produtos == produtos.def().name && c.dias == dias.def().name &&
        c.campoSaldo == campoSaldo)
        return &c;
    c = {};
    if (!ehMvtoprod(dias)) return nullptr;
    const QString tp = db.physicalName(produtos.def().name), td = db.physicalName(dias.def().name);
    if (tp.isEmpty() || td.isEmpty()) return nullptr;
    c.tabelaProdutos = tp;
    c.tabelaDias = td;
    c.ultimosDias = textoUltimosDias(td);
    c.novoDia =
        QStringLiteral("INSERT INTO \"%1\" (\"DATA\", \"PRODUTO\", \"ENTRADA\", \"SAIDA\", \"SALDO\", "
                       "\"AUXILIAR\") VALUES (?, ?, ?, ?, ?, ?)")
            .arg(td);
    // A null value leaves the field as it is stored.
    c.mudaDia =
        QStringLiteral("UPDATE \"%1\" SET \"ENTRADA\" = coalesce(?, \"ENTRADA\"), \"SAIDA\" = "
                       "coalesce(?, \"SAIDA\"), \"SALDO\" = ?, \"AUXILIAR\" = coalesce(?, \"AUXILIAR\") "
                       "WHERE _rowid_ = ?")
            .arg(td);
    c.mudaProduto = QStringLiteral("UPDATE \"%1\" SET \"%2\" = coalesce(?, \"%2\"), \"ULTM_VENDA\" = "
                                   "coalesce(?, \"ULTM_VENDA\") WHERE _rowid_ = ?")
                        .arg(tp, campoSaldo);
    c.banco = &db;
    c.produtos = produtos.def().name;
    c.dias = dias.def().name;
    c.campoSaldo = campoSaldo;
    return &c;
}

// One row written by its row id or added, counted as a cursor's post of `tabela` is.
void gravaPeloComando(bde::Database& db, const QString& sql, const QString& tabela,
                      const QVariantList& valores) {
    const bde::Database::NativeStatement st = db.native(sql);
    db.beginTableWrite();
    db.runRows(st.get(), valores, [](sqlite3_stmt*) {});
    if (sqlite3_changes(sqlite3_db_handle(st.get())) != 1)
        throw bde::EDatabaseError(QStringLiteral("Record/Key deleted."));
    db.endTableWrite(tabela);
}

// A screen's posting of its item on the day that is the product's latest, by keyed statements: the product's
// row as the screen's search read it (or as its cursor finds it), the product's last two day rows in one
// read, then one write of each row, with the values the cursors' posting would store. False, having written
// nothing, where the cursors must post it.
bool lancaPelosComandos(const QString& produto, const QDate& data, Currency noSaldo, bool saida,
                        Currency movido, bde::Table& dias, bde::Table& produtos, const RegrasDeEstoque& r) {
    EstoqueDaTela* tela = r.venda.tela;
    bde::Database& db = *produtos.database();
    // A hook before the post may set fields only a cursor's post writes.
    if (!tela || db.engine() != bde::Engine::SQLite || dias.database() != &db || !data.isValid() ||
        dias.BeforePost || produtos.BeforePost)
        return false;
    const EstoqueDaTela::Comandos* c = comandosDaTela(*tela, db, dias, produtos, r.campoSaldo);
    if (!c) return false;
    const bde::Table* lido = r.venda.produtoLido;
    const bde::Table* linha =
        lido && lido->database() == &db &&
                lido->def().name.compare(produtos.def().name, Qt::CaseInsensitive) == 0 &&
                produtoLidoVale(produtos, produto, r.venda, c->tabelaProdutos)
            ? lido
            : nullptr;
    if (!linha) {
        calculos::emOrdem(produtos, QStringLiteral("CODIGO"));
        if (!produtos.FindKey({produto}))
            throw Exception(QStringLiteral("Produto %1 não cadastrado.").arg(produto));
        linha = &produtos;
    }
    std::vector<DiaDoProduto> ultimos;
    const QVariant chave = bde::toStorage(dias.FieldByName(QStringLiteral("PRODUTO")).def(), produto);
    if (!leUltimosDias(db, c->ultimosDias, dias, chave, ultimos)) return false;
    const LugarDoDia lugar = lugarDoDia(ultimos, data, valorDe(*linha, QStringLiteral("SALDO_INI")));
    if (lugar.lugar == LugarDoDia::Andar) return false;

    // A failure leaves nothing for the next posting to compare with.
    tela->valido = false;
    const auto guardado = [](const bde::Table& t, const QString& campo, const QVariant& v) {
        return bde::toStorage(t.FieldByName(campo).def(), v);
    };
    const auto guardadoDia = [&tela](const bde::Table& t, const QString& campo, const QDate& dia) {
        const bde::FieldDef& def = t.FieldByName(campo).def();
        if (def.type != bde::FieldType::Date) return bde::toStorage(def, dia);
        EstoqueDaTela::Comandos& feitos = tela->comandos;
        if (feitos.diaGuardado.isNull() || feitos.dia != dia) {
            feitos.diaGuardado = bde::toStorage(def, dia);
            feitos.dia = dia;
        }
        return feitos.diaGuardado;
    };
    QVariant saldo, ultima;
    if (r.moveSaldo)
        saldo = guardado(*linha, r.campoSaldo, (valorDe(*linha, r.campoSaldo) + noSaldo).toDouble());
    const QDate& venda = r.venda.ultimaVenda;
    if (venda.isValid()) {
        const QDate atual = linha->FieldByName(QStringLiteral("ULTM_VENDA")).AsDate();
        if (!atual.isValid() || atual < venda)
            ultima = guardadoDia(*linha, QStringLiteral("ULTM_VENDA"), venda);
    }
    gravaPeloComando(db, c->mudaProduto, c->tabelaProdutos, {saldo, ultima, linha->CurrentRow().id});

    const bool novo = lugar.lugar == LugarDoDia::Novo;
    Currency entrada = novo ? Currency() : ultimos[0].entrada, saidas = novo ? Currency() : ultimos[0].saida;
    (saida ? saidas : entrada) += movido;
    const bde::FieldDef& defSaldo = dias.FieldByName(QStringLiteral("SALDO")).def();
    const auto numero = [&defSaldo](Currency v) { return bde::toStorage(defSaldo, v.toDouble()); };
    const QVariant saldoDoDia = numero(lugar.base + entrada - saidas);
    if (novo) {
        gravaPeloComando(
            db, c->novoDia, c->tabelaDias,
            {guardadoDia(dias, QStringLiteral("DATA"), data), chave, numero(entrada), numero(saidas),
             saldoDoDia, r.marcaDias ? guardado(dias, QStringLiteral("AUXILIAR"), r.marcaNova) : QVariant()});
    } else {
        const bool remarca = r.marcaDias && r.remarcaExistente;
        gravaPeloComando(db, c->mudaDia, c->tabelaDias,
                         {saida ? QVariant() : numero(entrada), saida ? numero(saidas) : QVariant(),
                          saldoDoDia, remarca ? QVariant(QStringLiteral("S")) : QVariant(), ultimos[0].id});
    }
    // The cursors read their rows again at their next move, as after a post of another cursor.
    db.touch();
    if (produtos.AfterPost) produtos.AfterPost(produtos);
    if (dias.AfterPost) dias.AfterPost(dias);
    anotaEscritas(produtos, tela, c->tabelaProdutos);
    return true;
}

void lancaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                  double quantidade, bde::Table& dias, bde::Table& produtos, const RegrasDeEstoque& r) {
    const bool saida = operacao == QLatin1String("5") || operacao == QLatin1String("6");
    const bool estorno = sinal == QLatin1String("-");
    // Quantities kept to three decimals are exact in ten-thousandths, so the running balance adds up.
    const Currency qtd = Currency::fromDouble(quantidade);
    const Currency noSaldo = (saida != estorno) ? -qtd : qtd;
    const auto posta = [&] {
        if (lancaPelosComandos(produto, data, noSaldo, saida, estorno ? -qtd : qtd, dias, produtos, r))
            return;
        calculos::emOrdem(produtos, QStringLiteral("CODIGO"));
        const bool tomado = tomaProdutoLido(produtos, produto, r.venda);
        // A failure leaves nothing for the next posting to compare with.
        if (r.venda.tela) r.venda.tela->valido = false;
        if (!tomado && !produtos.FindKey({produto}))
            throw Exception(QStringLiteral("Produto %1 não cadastrado.").arg(produto));
        const Currency inicial = valorDe(produtos, QStringLiteral("SALDO_INI"));
        const qint64 linhaDoProduto = produtos.CurrentRow().id;
        produtos.Edit();
        if (r.moveSaldo) gravaValor(produtos, r.campoSaldo, valorDe(produtos, r.campoSaldo) + noSaldo);
        const QDate& venda = r.venda.ultimaVenda;
        if (venda.isValid()) {
            bde::Field& ultima = produtos.FieldByName(QStringLiteral("ULTM_VENDA"));
            if (!ultima.AsDate().isValid() || ultima.AsDate() < venda) ultima.SetAsDate(venda);
        }
        produtos.Post();

        Serie s;
        s.campos = {QStringLiteral("PRODUTO")};
        s.chave = {produto};
        s.campoData = QStringLiteral("DATA");
        s.campoMais = QStringLiteral("ENTRADA");
        s.campoMenos = QStringLiteral("SAIDA");
        s.inicial = inicial;
        s.ordena(dias);
        const QString campo = saida ? s.campoMenos : s.campoMais;
        const auto produtoNoLugar = [&] {
            // The post left the products on the product's row, as stored.
            if (produtos.IsEmpty() || produtos.CurrentRow().id != linhaDoProduto) produtos.FindKey({produto});
        };
        if (lancaNoUltimoDia(dias, produto, s.chave[0].toString(), data, inicial, campo, estorno ? -qtd : qtd,
                             r)) {
            produtoNoLugar();
            anotaEscritas(produtos, r.venda.tela);
            return;
        }
        if (s.achaDia(dias, data))
            editaDia(dias, r);
        else
            abreDiaNovo(dias, produto, data, r);
        gravaValor(dias, campo, valorDe(dias, campo) + (estorno ? -qtd : qtd));
        gravaValor(dias, QStringLiteral("SALDO"), valorDe(dias, s.campoMais) - valorDe(dias, s.campoMenos));
        dias.Post();
        s.carrega(dias, data, true);
        produtoNoLugar();
        anotaEscritas(produtos, r.venda.tela);
    };
    numaTransacao({&dias, &produtos}, posta, r.venda.naTransacaoDoChamador);
}

// The parameters row of the movement's database, for the nature a direction is written with.
void abreParametros(bde::Table& parametros, const bde::Table& movimento) {
    parametros.SetDatabaseName(movimento.DatabaseName());
    parametros.SetTableName(QStringLiteral("PARAMETR.DB"));
    parametros.Open();
}

} // namespace lancamentos

using namespace lancamentos;

bool EntraNoCaixa(const QString& natureza, bde::Table& parametros) {
    return entraComoCredito(natureza, parametros, QStringLiteral("CAIX_DEBI"), QStringLiteral("CAIX_CRED"));
}

QString NaturezaDoSentido(Sentido sentido, bde::Table& parametros) {
    return naturezaDe(sentido, &parametros);
}

QString NaturezaDaContaCaixa() {
    // Under the parameters the first start writes (CAIX_CRED "Entrada"), a credit account's movements
    // typed on the cash book enter it: the float, the money brought in.
    return QStringLiteral("Crédito");
}

void AtualizaSaldoCaixa(const QString& operacao, const QString& conta, const QString& contaAnterior,
                        const QDate& data, const QDate& dataAnterior, Currency valor, Currency valorAnterior,
                        bde::Table& planoContas, bde::Table& parametros, bde::Table& saldos) {
    saldoDoCaixa(operacao, conta, contaAnterior, data, dataAnterior, valor, valorAnterior, QString(),
                 planoContas, parametros, saldos, std::nullopt);
}

void AtualizaSaldoCaixa(const QString& operacao, const QString& conta, const QString& contaAnterior,
                        const QDate& data, const QDate& dataAnterior, Currency valor, Currency valorAnterior,
                        bde::Table& planoContas, bde::Table& parametros, bde::Table& saldos,
                        Sentido sentido) {
    saldoDoCaixa(operacao, conta, contaAnterior, data, dataAnterior, valor, valorAnterior, QString(),
                 planoContas, parametros, saldos, sentido);
}

void AtualizaSaldoPorNatureza(const QString& operacao, const QString& natureza,
                              const QString& naturezaAnterior, const QDate& data, const QDate& dataAnterior,
                              Currency valor, Currency valorAnterior, bde::Table& parametros,
                              bde::Table& saldos) {
    saldoPorNatureza(operacao, natureza, naturezaAnterior, data, dataAnterior, valor, valorAnterior,
                     parametros, saldos);
}

void AtualizaSaldoCaixaAux(const QString& operacao, const QString& conta, const QString& contaAnterior,
                           const QDate& data, const QDate& dataAnterior, Currency valor,
                           Currency valorAnterior, const QString& livro, bde::Table& planoContas,
                           bde::Table& parametros, bde::Table& saldos) {
    if (livro.isEmpty()) throw Exception(QStringLiteral("Livro auxiliar sem código."));
    saldoDoCaixa(operacao, conta, contaAnterior, data, dataAnterior, valor, valorAnterior, livro, planoContas,
                 parametros, saldos, std::nullopt);
}

void AtualizaSaldoCaixaAux(const QString& operacao, const QString& conta, const QString& contaAnterior,
                           const QDate& data, const QDate& dataAnterior, Currency valor,
                           Currency valorAnterior, const QString& livro, bde::Table& planoContas,
                           bde::Table& parametros, bde::Table& saldos, Sentido sentido) {
    if (livro.isEmpty()) throw Exception(QStringLiteral("Livro auxiliar sem código."));
    saldoDoCaixa(operacao, conta, contaAnterior, data, dataAnterior, valor, valorAnterior, livro, planoContas,
                 parametros, saldos, sentido);
}

void AtualizaSaldoBanco(const QString& operacao, const QString& operacaoAnterior,
                        const QString& bancoAnterior, const QDate& dataAnterior, Currency valorAnterior,
                        const QString& agenciaAnterior, const QString& contaAnterior, bde::Table& operacoes,
                        bde::Table& parametros, bde::Table& movimento, bde::Table& saldos) {
    const Operacao op = operacaoDe(operacao);
    numaTransacao({&saldos, &operacoes}, [&] {
        // A payment of a title, or the bank movement row itself.
        const QString origem = movimento.def().name.toUpper();
        const bool titulo = origem == QLatin1String("CTAPAGAR") || origem == QLatin1String("CTARECEB");
        const QDate data =
            movimento.FieldByName(titulo ? QStringLiteral("DT_PAGTO") : QStringLiteral("DATA")).AsDate();
        const Currency valor = titulo ? valorDe(movimento, QStringLiteral("VL_PAGTO")) +
                                            valorDe(movimento, QStringLiteral("VL_JUROS")) -
                                            valorDe(movimento, QStringLiteral("VL_DESCONTO"))
                                      : valorDe(movimento, QStringLiteral("VALOR"));
        Serie nova = serieDoBanco(textoDe(movimento, QStringLiteral("BANCO")),
                                  textoDe(movimento, QStringLiteral("AGENCIA")),
                                  textoDe(movimento, QStringLiteral("CTA_CORR")));
        const QString codigo = textoDe(movimento, QStringLiteral("OPERACAO"));
        nova.ordena(saldos);
        if (op == Operacao::Alteracao) {
            Serie anterior = serieDoBanco(bancoAnterior, agenciaAnterior, contaAnterior);
            anterior.ordena(saldos);
            lancaNoDia(saldos, anterior, dataAnterior, valorAnterior,
                       creditoNoBanco(operacoes, parametros, operacaoAnterior), true);
        }
        lancaNoDia(saldos, nova, data, valor, creditoNoBanco(operacoes, parametros, codigo),
                   op == Operacao::Exclusao);
    });
}

void GravaMovCaixa(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                   const QDate& data, const QString& moeda, const QString& historico,
                   const QString& complemento, const QString& conta, const QString& operacao, Currency valor,
                   int mes, int ano, int controle) {
    movimentoDoCaixa(movimento, planoContas, documento, data, moeda, historico, complemento, conta, operacao,
                     QString(), valor, mes, ano, controle, std::nullopt, nullptr);
}

void GravaMovCaixa(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                   const QDate& data, const QString& moeda, const QString& historico,
                   const QString& complemento, const QString& conta, const QString& operacao, Currency valor,
                   int mes, int ano, int controle, Sentido sentido) {
    bde::Table parametros;
    abreParametros(parametros, movimento);
    movimentoDoCaixa(movimento, planoContas, documento, data, moeda, historico, complemento, conta, operacao,
                     QString(), valor, mes, ano, controle, sentido, &parametros);
}

void GravaMovCaixaAux(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                      const QDate& data, const QString& moeda, const QString& historico,
                      const QString& complemento, const QString& conta, const QString& operacao,
                      const QString& livro, Currency valor, int mes, int ano, int controle) {
    if (livro.isEmpty()) throw Exception(QStringLiteral("Livro auxiliar sem código."));
    movimentoDoCaixa(movimento, planoContas, documento, data, moeda, historico, complemento, conta, operacao,
                     livro, valor, mes, ano, controle, std::nullopt, nullptr);
}

void GravaMovCaixaAux(bde::Table& movimento, bde::Table& planoContas, const QString& documento,
                      const QDate& data, const QString& moeda, const QString& historico,
                      const QString& complemento, const QString& conta, const QString& operacao,
                      const QString& livro, Currency valor, int mes, int ano, int controle, Sentido sentido) {
    if (livro.isEmpty()) throw Exception(QStringLiteral("Livro auxiliar sem código."));
    bde::Table parametros;
    abreParametros(parametros, movimento);
    movimentoDoCaixa(movimento, planoContas, documento, data, moeda, historico, complemento, conta, operacao,
                     livro, valor, mes, ano, controle, sentido, &parametros);
}

void GravaMovBanco(bde::Table& movimento, const QString& documento, const QString& banco, const QDate& data,
                   const QString& agencia, const QString& contaCorrente, const QString& operacaoBanco,
                   const QString& historicoTexto, const QString& conta, const QString& historico,
                   const QString& complemento, const QString& operacao, Currency valor, int controle, int mes,
                   int ano) {
    const Operacao op = operacaoDe(operacao);
    numaTransacao({&movimento}, [&] {
        if (!preparaMovimento(movimento, op, controle, std::nullopt)) return;
        preenche(movimento, {{"DOCUMENTO", documento},
                             {"DATA", data},
                             {"BANCO", banco},
                             {"AGENCIA", agencia},
                             {"CTA_CORR", contaCorrente},
                             {"OPERACAO", operacaoBanco},
                             {"HISTORICO", historicoTexto},
                             {"VALOR", valor.toDouble()},
                             {"CTRL_LCTS", controle},
                             {"CONTA", conta},
                             {"MES_FG", mes},
                             {"ANO_FG", ano},
                             {"HISTORIC", historico},
                             {"COMP_HIS", complemento}});
        movimento.Post();
    });
}

void AtualizaEstoque(const QString& sinal, const QString& operacao, const QString& produto, const QDate& data,
                     double quantidade, bde::Table& dias, bde::Table& produtos, MarcaDoDia marca,
                     const VendaNoEstoque& venda) {
    RegrasDeEstoque r;
    r.marcaDias = marca == MarcaDoDia::MarcaS;
    r.venda = venda;
    lancaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos, r);
}

void AtualizaEstoqueNota(const QString& sinal, const QString& operacao, const QString& produto,
                         const QDate& data, double quantidade, bde::Table& dias, bde::Table& produtos,
                         const QString& tabelaPreco) {
    RegrasDeEstoque r;
    if (tabelaPreco == QLatin1String("D")) r.campoSaldo = QStringLiteral("SALDO_ATU3");
    lancaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos, r);
}

void AtualizaEstoqueCompra(const QString& sinal, const QString& operacao, const QString& livro,
                           const QDate& data, const QString& produto, double quantidade, bde::Table& dias,
                           bde::Table& produtos) {
    RegrasDeEstoque r;
    r.moveSaldo = livro == QLatin1String("Sim");
    r.marcaNova = r.moveSaldo ? QString() : QStringLiteral("N");
    r.remarcaExistente = false;
    lancaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos, r);
}

} // namespace core
