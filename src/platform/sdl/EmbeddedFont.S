// The game's one font, built into the executable so that it shows the same text on every machine.
// The build gives the font file's path as VORTAN_FONT_FILE.

#ifdef __wasm__
  // WebAssembly keeps each piece of data in a section of its own, with its size.
  .section .rodata.vortan_font_data, "", @
  .global vortan_font_data
vortan_font_data:
  .incbin VORTAN_FONT_FILE
.Lvortan_font_end:
  .size vortan_font_data, .Lvortan_font_end - vortan_font_data

  .section .rodata.vortan_font_size, "", @
  .p2align 3
  .global vortan_font_size
vortan_font_size:
  .int64 .Lvortan_font_end - vortan_font_data
  .size vortan_font_size, 8
#elif defined(__ELF__)
  .section .rodata.vortan_font, "a", @progbits
  .balign 16
  .global vortan_font_data
  .type vortan_font_data, @object
vortan_font_data:
  .incbin VORTAN_FONT_FILE
vortan_font_end:
  .size vortan_font_data, vortan_font_end - vortan_font_data

  .balign 8
  .global vortan_font_size
  .type vortan_font_size, @object
vortan_font_size:
  .quad vortan_font_end - vortan_font_data
  .size vortan_font_size, 8

  .section .note.GNU-stack, "", @progbits
#else
  // Windows objects (COFF) know no symbol types or sizes, nor a stack note.
  .section .rdata$vortan_font, "dr"
  .balign 16
  .global vortan_font_data
vortan_font_data:
  .incbin VORTAN_FONT_FILE
vortan_font_end:

  .balign 8
  .global vortan_font_size
vortan_font_size:
  .quad vortan_font_end - vortan_font_data
#endif
