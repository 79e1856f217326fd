/*
 * Turns errno values into short translated messages, and writes error messages to standard error
 * with the program's prefix, made printable and wrapped to the message width.
 */
#include "util/system_error.h"

#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/line_wrap.h"
#include "util/text_format.h"

#include <cerrno>
#include <cstdio>

namespace mlfq {

std::string system_error_text(int error_number) {
    switch (error_number) {
    case ENOENT:
        return tr_format("arquivo ou diretório inexistente");
    case EACCES:
    // Both values get one message, so the user sees no difference between a denied access and an
    // operation not permitted.
    case EPERM:
        return tr_format("permissão negada");
    case EISDIR:
        return tr_format("é uma pasta");
    case ENOTDIR:
        return tr_format("um componente do caminho não é um diretório");
    case ENAMETOOLONG:
        return tr_format("nome de arquivo longo demais");
    case ELOOP:
        return tr_format("links simbólicos demais");
    case EROFS:
        return tr_format("sistema de arquivos somente para leitura");
    case ENOSPC:
        return tr_format("não há espaço no dispositivo");
    case EDQUOT:
        return tr_format("cota de disco excedida");
    case EFBIG:
        return tr_format("arquivo grande demais");
    case EIO:
        return tr_format("erro de entrada e saída");
    case ENXIO:
    case ENODEV:
        return tr_format("dispositivo inexistente");
    case EMFILE:
    case ENFILE:
        return tr_format("arquivos abertos demais");
    case ENOMEM:
        return tr_format("sem memória");
    case EBUSY:
        return tr_format("dispositivo ou recurso ocupado");
    case EPIPE:
        return tr_format("quem lia a saída já a fechou (pipe quebrado)");
    case EBADF:
        return tr_format("a saída não está aberta (descritor de arquivo inválido)");
    case EINVAL:
        return tr_format("argumento inválido");
    // Any other value is shown by its number, so an errno with no message of its own still reaches
    // the user.
    default:
        return tr_format("erro do sistema %d", error_number);
    }
}

// The indent of 6 is the length of "mlfq: ", and only the caller's text is escaped, never the
// prefix; the wrapped result goes out in one fprintf call, ending in a newline.
void print_error(const std::string& text) {
    // Continued lines under the message's first word.
    const std::string shown = wrap_lines("mlfq: " + printable_text(text), message_columns, 6);
    std::fprintf(stderr, "%s\n", shown.c_str());
}

} // namespace mlfq
