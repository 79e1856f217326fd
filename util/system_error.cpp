#include "util/system_error.h"

#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <cerrno>
#include <cstdio>

namespace mlfq {

std::string system_error_text(int error_number) {
    switch (error_number) {
    case ENOENT:
        return tr_screen("arquivo ou diretório inexistente");
    case EACCES:
    case EPERM:
        return tr_screen("permissão negada");
    case EISDIR:
        return tr_screen("é uma pasta");
    case ENOTDIR:
        return tr_screen("um componente do caminho não é um diretório");
    case ENAMETOOLONG:
        return tr_screen("nome de arquivo longo demais");
    case ELOOP:
        return tr_screen("links simbólicos demais");
    case EROFS:
        return tr_screen("sistema de arquivos somente para leitura");
    case ENOSPC:
        return tr_screen("não há espaço no dispositivo");
    case EDQUOT:
        return tr_screen("cota de disco excedida");
    case EFBIG:
        return tr_screen("arquivo grande demais");
    case EIO:
        return tr_screen("erro de entrada e saída");
    case ENXIO:
    case ENODEV:
        return tr_screen("dispositivo inexistente");
    case EMFILE:
    case ENFILE:
        return tr_screen("arquivos abertos demais");
    case ENOMEM:
        return tr_screen("sem memória");
    case EBUSY:
        return tr_screen("dispositivo ou recurso ocupado");
    case EPIPE:
        return tr_screen("quem lia a saída já a fechou (pipe quebrado)");
    case EBADF:
        return tr_screen("a saída não está aberta (descritor de arquivo inválido)");
    case EINVAL:
        return tr_screen("argumento inválido");
    default:
        return tr_screen("erro do sistema %d", error_number);
    }
}

void print_error(const std::string& text) {
    std::fprintf(stderr, "mlfq: %s\n", printable_text(text).c_str());
}

} // namespace mlfq
