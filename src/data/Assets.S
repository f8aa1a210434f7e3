/* The game's pictures and sounds, built into the executable so that it opens no file at run
   time. Each file becomes the bytes between two symbols, vortan_asset_<name> and
   vortan_asset_<name>_end; the asset directory is on the assembler's include path. */

#ifdef __wasm__
        /* WebAssembly keeps each piece of data in a section of its own, with its size. */
        .macro asset name, file
        .section .rodata.vortan_asset_\name, "", @
        .global vortan_asset_\name
        .global vortan_asset_\name\()_end
vortan_asset_\name:
        .incbin "\file"
vortan_asset_\name\()_end:
        .size vortan_asset_\name, vortan_asset_\name\()_end - vortan_asset_\name
        .size vortan_asset_\name\()_end, 0
        .endm
#else
        .macro asset name, file
        .section .rodata.vortan_assets, "a"
        .balign 16
        .global vortan_asset_\name
        .global vortan_asset_\name\()_end
vortan_asset_\name:
        .incbin "\file"
vortan_asset_\name\()_end:
        .endm
#endif

        asset biplan_bmp, "biplan.bmp"
        asset bgr_bmp, "bgr.bmp"
        asset pribori_bmp, "pribori.bmp"
        asset bomba_bmp, "bomba.bmp"
        asset expl_bmp, "expl.bmp"
        asset boss_bmp, "boss.bmp"
        asset ground_bmp, "ground.bmp"
        asset gboss_bmp, "gboss.bmp"
        asset airexpl_bmp, "airexpl.bmp"
        asset tree_bmp, "tree.bmp"
        asset fuel_bmp, "fuel.bmp"
        asset biplandown_bmp, "biplandown.bmp"
        asset bboss_bmp, "bboss.bmp"
        asset aboss_jpg, "aboss.jpg"
        asset wboss_jpg, "wboss.jpg"

        asset splash_jpg, "splash.jpg"
        asset menu_bmp, "menu.bmp"
        asset icon_bmp, "icon.bmp"

        asset biplansound_wav, "biplansound.wav"
        asset snd_wav, "snd.wav"
        asset bombsound_wav, "bombsound.wav"
        asset expl_wav, "expl.wav"
        asset load_wav, "load.wav"
        asset menumusic_wav, "menumusic.wav"
        asset biplanedown_wav, "biplanedown.wav"
        asset biplanexpl_wav, "biplanexpl.wav"

#ifdef __ELF__
        /* No executable stack for this object. */
        .section .note.GNU-stack, "", @progbits
#endif
