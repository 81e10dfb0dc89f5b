import ezdxf, sys
ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])
